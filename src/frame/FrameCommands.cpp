#include "frame/FrameCommands.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DataArea.h"
#include "data/Settings.h"
#include "frame/FrameTexts.h"
#include "frame/SiteNameCompare.h"
#include "whitelist/ListDownload.h"
#include "whitelist/SiteList.h"

namespace {

struct SiteRows {
  std::vector<std::string> names;
  std::vector<std::string> urls;
};

SiteRows CopySiteRows() {
  SiteRows rows;
  const int count = GetSiteCount();
  for (int i = 0; i < count; ++i) {
    rows.names.push_back(GetSiteName(i));
    rows.urls.push_back(GetSiteUrl(i));
  }
  return rows;
}

void RestoreSiteRows(const SiteRows& rows) {
  for (std::size_t i = 0; i < rows.names.size(); ++i) {
    AddSiteName(rows.names[i]);
    AddSiteUrl(rows.urls[i]);
  }
}

}  // namespace

CFrameCommands::CFrameCommands(FrameControls controls)
    : CFrameCommands(controls, [] { return DownloadSiteList(); }) {}

CFrameCommands::CFrameCommands(FrameControls controls, Download download)
    : m_controls(controls), m_download(std::move(download)) {}

void CFrameCommands::OnSaveServerUrl() { SaveSetting(m_controls.serverUrlBox, "server_url"); }

void CFrameCommands::OnSaveStartPage() { SaveSetting(m_controls.startPageBox, "startpage"); }

// The text is stored exactly as typed. A write that failed says so: the user
// would otherwise believe the setting survives the next start.
void CFrameCommands::SaveSetting(const ITextBox& box, const char* key) {
  const std::string text = box.GetText();
  if (text.empty()) return;
  SetPairValue(key, text, 0);
  m_controls.messages.Show(WriteSettings() ? SavedText() : SaveFailedText());
}

// Re-reads the settings file, so an edited but unsaved server URL is not used.
// When no new list arrives, the sites known before stay in force: the chooser
// keeps showing them, and the filter must keep accepting them.
void CFrameCommands::OnUpdateList() {
  const SiteRows before = CopySiteRows();
  ClearDataArea();
  ReadSettings();
  const std::string result = m_download();
  if (result.size() > 2) {
    RestoreSiteRows(before);
    m_controls.messages.Show(result);
  } else if (result.size() == 2) {
    RestoreSiteRows(before);
    m_controls.messages.Show(ListCurrentText());
  } else {
    LoadSiteList();
    FillSiteChooser();
    m_controls.messages.Show(ListUpdatedText());
  }
}

// The first row whose name matches exactly gives the address; otherwise the
// text itself (an address typed by hand) is opened, and the new window's
// filter judges it like any other address.
void CFrameCommands::OnOpenSite() {
  std::string target = m_controls.siteChooser.GetText();
  if (target.empty()) return;
  const int count = GetSiteCount();
  for (int i = 0; i < count; ++i) {
    if (GetSiteName(i) == target) {
      target = GetSiteUrl(i);
      break;
    }
  }
  SetPendingUrl(target);
  m_controls.windows.OpenNewWindow();
}

void CFrameCommands::OnIgnoreCommand() {}

void CFrameCommands::FillSiteChooser() {
  const int count = GetSiteCount();
  ISiteChooser& chooser = m_controls.siteChooser;
  chooser.RemoveAllItems();
  // Names already listed, by their case-folded key: a long list stays fast.
  std::unordered_set<std::string> listed;
  for (int i = 0; i < count; ++i) {
    std::string name = GetSiteName(i);
    if (listed.insert(FoldCase(name)).second) chooser.AddItem(name);
  }
  chooser.SelectItem(0);
}
