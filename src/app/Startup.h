#pragma once

#include <functional>
#include <string>

// The start-up steps that fill the data area before any window exists:
// clear it, read the settings, download the list, show the download's
// message when there is one, load the list and mark no site as pending.
// The window start-up and `torvane --check` share these steps, so the
// diagnostic sees exactly what the browser would.
//
// showMessage receives the download's result when it is a message for the
// user (longer than 2 bytes, code page 932), before the list is loaded; the
// list is loaded whatever the download brought. Returns that result.
std::string RunStartupDataSteps(const std::function<void(const std::string&)>& showMessage);
