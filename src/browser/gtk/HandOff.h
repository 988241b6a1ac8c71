#pragma once

#include <string>

// Gives an address the browser refused to the desktop's default handler for
// its scheme (for a web address, the user's default browser). The address
// travels as one argument through GIO's application launching and never
// through a shell. Failures are silent: the refusal stands either way.
void HandOffToDesktop(const std::string& utf8Address);
