#pragma once

#include <string>

// The fixed messages of the main window's commands, as code page 932 bytes.
std::string SavedText();
std::string SaveFailedText();
std::string ListCurrentText();
std::string ListUpdatedText();
