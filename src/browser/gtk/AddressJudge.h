#pragma once

#include <string>

// The navigation filter at the engine's edge. Judges one address as the
// engine reports it (UTF-8): true when it is refused. A refused web or mail
// address has then been handed to the desktop; any other refused address is
// dropped without a hand-off, because handing the desktop a page-controlled
// address of any scheme would let a page open local files or start programs.
bool RefuseAndHandOff(const std::string& engineAddress);
