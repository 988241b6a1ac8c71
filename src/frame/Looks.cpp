/*
 * Maps the nine look ids to their table rows and tracks the style sheet in force; Select indexes
 * the table by id minus the first id, and office2007 rows also update the family style that an
 * unknown id falls back to.
 */
#include "frame/Looks.h"

const std::array<LookRow, 9>& LookTable() {
  static const std::array<LookRow, 9> table{{
      {ID_VIEW_APPLOOK_WIN_2000, "Windows 2000(&2)", "windows2000", false},
      {ID_VIEW_APPLOOK_OFF_XP, "Office XP(&X)", "officexp", false},
      {ID_VIEW_APPLOOK_WIN_XP, "Windows XP(&W)", "windowsxp", false},
      {ID_VIEW_APPLOOK_OFF_2003, "Office 2003(&3)", "office2003", false},
      {ID_VIEW_APPLOOK_VS_2005, "Visual Studio .NET 2005(&5)", "vs2005", false},
      {ID_VIEW_APPLOOK_OFF_2007_BLUE, "ブルー スタイル(&B)", "office2007-blue", true},
      {ID_VIEW_APPLOOK_OFF_2007_BLACK, "ブラック スタイル(&L)", "office2007-black", true},
      {ID_VIEW_APPLOOK_OFF_2007_SILVER, "シルバー スタイル(&S)", "office2007-silver", true},
      {ID_VIEW_APPLOOK_OFF_2007_AQUA, "アクア スタイル(&A)", "office2007-aqua", true},
  }};
  return table;
}

bool IsLookId(unsigned id) {
  return id >= ID_VIEW_APPLOOK_WIN_2000 && id <= ID_VIEW_APPLOOK_OFF_2007_AQUA;
}

std::string_view CLookState::Select(unsigned id) {
  m_nLookId = id;
  if (IsLookId(id)) {
    // The ids are consecutive, so 215 gives index 5, the first office2007 row.
    const LookRow& row = LookTable()[id - ID_VIEW_APPLOOK_WIN_2000];
    if (row.office2007) m_strOffice2007Theme = row.theme;
    m_strTheme = row.office2007 ? m_strOffice2007Theme : row.theme;
  } else {
    m_strTheme = m_strOffice2007Theme;
  }
  return m_strTheme;
}
