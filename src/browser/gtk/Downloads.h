#pragma once

#include <webkit/webkit.h>

// What a restricted browser does with a file a page sends to be saved rather
// than shown. Its address passes the navigation filter like any navigation
// (an unlisted one goes to the desktop and is not fetched here). A listed
// one is saved only where the user chooses in a save dialog; cancelling the
// dialog cancels the download. Nothing downloaded is ever opened.
void WatchDownloads(WebKitNetworkSession* session);
