#pragma once

#include <string>

enum class NavigationDecision { Allow, Refuse };

// Judges one reported address against the data area: "about:blank", the site
// URLs and the start page pass, by exact byte equality; anything else is refused.
NavigationDecision DecideNavigation(const std::string& url);

// The address a new browser window opens first: the pending URL, or the start
// page when the pending URL is "None".
std::string InitialNavigationAddress();

// Only these schemes may leave the browser for the desktop's default handler;
// a refused address of any other scheme is cancelled without a hand-off.
bool IsHandOffAddress(const std::string& url);
