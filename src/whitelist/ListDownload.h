#pragma once

#include <string>

// Asks the list server for the current whitelist and stores it as the list
// file. "" when a new list was stored, "pc" when it is up to date, otherwise
// a message for the user.
std::string DownloadSiteList();

// The second half of DownloadSiteList, on its own so that the reply handling
// can be driven without a server: judges the list server's reply (the body
// followed by a zero byte, or nullptr when the exchange failed) and stores a
// new list as the list file of the current directory. base is the server URL
// the request went to. The result is DownloadSiteList's.
std::string HandleListReply(const char* replyBytes, const std::string& base);
