#pragma once

#include <string>

// Names of the main window's actions, in the action group "frame" that the
// main window carries.
// The ribbon, the application menu and the keyboard all reach the commands
// through these, so a command behaves the same wherever it is issued from.
namespace frame_action {

inline constexpr const char* kFileNew = "file-new";                     // 57600
inline constexpr const char* kFileOpen = "file-open";                   // 57601
inline constexpr const char* kFileClose = "file-close";                 // 57602
inline constexpr const char* kFileSave = "file-save";                   // 57603
inline constexpr const char* kFilePrintSetup = "file-print-setup";      // 57606
inline constexpr const char* kFilePrint = "file-print";                 // 57607
inline constexpr const char* kFilePrintDirect = "file-print-direct";    // 57608
inline constexpr const char* kFilePrintPreview = "file-print-preview";  // 57609
inline constexpr const char* kAppAbout = "app-about";                   // 57664
inline constexpr const char* kAppExit = "app-exit";                     // 57665
inline constexpr const char* kNextPane = "next-pane";                   // 57680
inline constexpr const char* kPrevPane = "prev-pane";                   // 57681
inline constexpr const char* kWindowList = "window-list";               // 131
inline constexpr const char* kLook = "look";                            // 210 to 218, state "u"
inline constexpr const char* kSaveServerUrl = "save-server-url";        // 219
inline constexpr const char* kSaveStartPage = "save-start-page";        // 220
inline constexpr const char* kUpdateList = "update-list";               // 221
inline constexpr const char* kOpenSite = "open-site";                   // 222
inline constexpr const char* kIgnore223 = "command-223";                // 223
inline constexpr const char* kIgnore224 = "command-224";                // 224

}  // namespace frame_action

inline constexpr const char* kFrameActionGroup = "frame";

// The detailed name ("frame.look") under which a widget issues the action.
inline std::string FrameAction(const char* name) { return std::string("frame.") + name; }
