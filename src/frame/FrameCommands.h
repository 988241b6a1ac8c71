#pragma once

#include <functional>
#include <string>

#include "frame/FrameControls.h"

// Command ids of the main window's own commands.
inline constexpr unsigned ID_SAVE_SERVER_URL = 219;
inline constexpr unsigned ID_SAVE_START_PAGE = 220;
inline constexpr unsigned ID_UPDATE_LIST = 221;
inline constexpr unsigned ID_OPEN_SITE = 222;

// The controls the commands read and fill; they belong to the main window.
struct FrameControls {
  ISiteChooser& siteChooser;
  ITextBox& serverUrlBox;
  ITextBox& startPageBox;
  IMessageBox& messages;
  IWindowOpener& windows;
};

// The commands through which the user saves the two settings, fetches the
// whitelist again and opens a permitted site in a new browser window. They
// work on the data area, the settings file and the list file, and report
// through the message box.
class CFrameCommands {
 public:
  // Asks the list server; "" for a new list file, "pc" when the list is
  // current, otherwise a message for the user.
  using Download = std::function<std::string()>;

  explicit CFrameCommands(FrameControls controls);
  CFrameCommands(FrameControls controls, Download download);

  void OnSaveServerUrl();
  void OnSaveStartPage();
  void OnUpdateList();
  void OnOpenSite();
  // Commands 223 and 224: available, and deliberately without effect.
  void OnIgnoreCommand();
  // Lists every site name once (names equal but for letter case count as
  // one; the first wins) and selects the first.
  void FillSiteChooser();

 private:
  void SaveSetting(const ITextBox& box, const char* key);

  FrameControls m_controls;
  Download m_download;
};
