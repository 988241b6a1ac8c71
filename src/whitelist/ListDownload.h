#pragma once

#include <string>

// Asks the list server for the current whitelist and stores it as the list
// file. "" when a new list was stored, "pc" when it is up to date, otherwise
// a message for the user.
std::string DownloadSiteList();
