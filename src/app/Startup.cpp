/*
 * Runs the start-up data steps in one fixed order, shared by both modes.
 */
#include "app/Startup.h"

#include "data/DataArea.h"
#include "data/Settings.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

std::string RunStartupDataSteps(const std::function<void(const std::string&)>& showMessage) {
  ClearDataArea();
  ReadSettings();
  const std::string result = DownloadSiteList();
  // A result of 2 bytes or fewer is never shown.
  if (result.size() > 2 && showMessage) showMessage(result);
  LoadSiteList();
  SetPendingUrl("None");
  return result;
}
