#pragma once

#include <array>
#include <string_view>

// Command ids of the nine looks (visual styles) of the main window.
inline constexpr unsigned ID_VIEW_APPLOOK_WIN_2000 = 210;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_XP = 211;
inline constexpr unsigned ID_VIEW_APPLOOK_WIN_XP = 212;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_2003 = 213;
inline constexpr unsigned ID_VIEW_APPLOOK_VS_2005 = 214;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
inline constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;

// The look of a first run, when nothing is stored.
inline constexpr unsigned kDefaultLookId = ID_VIEW_APPLOOK_OFF_2007_BLUE;

struct LookRow {
  unsigned id;
  // Menu caption with its "&" mnemonic. Only the window ever shows it, so it
  // is kept in the toolkit's UTF-8 rather than code page 932.
  std::string_view caption;
  // Name of the style sheet that draws the look.
  std::string_view theme;
  // The four Office 2007 looks share one family: an unknown id falls back to
  // whichever of them is in force.
  bool office2007;
};

const std::array<LookRow, 9>& LookTable();

// True for the ids 210 to 218.
bool IsLookId(unsigned id);

// Which look is in force. An id outside the table keeps the Office 2007
// style in force (blue until another one was chosen) and is still
// remembered as the current id, so that no look carries the radio mark.
class CLookState {
 public:
  // Makes id the current look and gives the style sheet to apply.
  std::string_view Select(unsigned id);
  unsigned LookId() const { return m_nLookId; }
  std::string_view Theme() const { return m_strTheme; }

 private:
  unsigned m_nLookId = kDefaultLookId;
  std::string_view m_strOffice2007Theme = "office2007-blue";
  std::string_view m_strTheme = "office2007-blue";
};
