#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/stack.h>
#include <gtkmm/stackswitcher.h>

#include <vector>

#include "frame/gtk/ApplicationMenu.h"

// A compact ribbon: the round application button with its menu at the top
// left, the category tabs beside it and the About button at the right end;
// below them the panels of the chosen category.
//
//   ホーム: サイト (site chooser, 開く, リストの更新),
//           設定 (server URL box and 保存, start page box and 保存)
//   表示:   アプリケーションの外観 (the nine looks), ウィンドウ (the window list)
//
// Every button issues a "frame." action; the window that holds the ribbon
// provides them.
class CRibbonBar : public Gtk::Box {
 public:
  CRibbonBar();

  Gtk::MenuButton& ApplicationButton() { return m_appButton; }
  CApplicationMenu& ApplicationMenu() { return m_appMenu; }
  Gtk::Stack& Categories() { return m_categories; }
  Gtk::ComboBoxText& SiteChooser() { return m_siteChooser; }
  Gtk::Entry& ServerUrlBox() { return m_serverUrlBox; }
  Gtk::Entry& StartPageBox() { return m_startPageBox; }
  Gtk::Button& OpenSiteButton() { return *m_pOpenSite; }
  Gtk::Button& UpdateListButton() { return *m_pUpdateList; }
  Gtk::Button& SaveServerUrlButton() { return *m_pSaveServerUrl; }
  Gtk::Button& SaveStartPageButton() { return *m_pSaveStartPage; }
  Gtk::Button& WindowListButton() { return *m_pWindowList; }
  Gtk::Button& AboutButton() { return m_aboutButton; }
  // The nine look items, in the order of the ids 210 to 218.
  const std::vector<Gtk::CheckButton*>& LookItems() const { return m_lookItems; }

 private:
  void BuildHomeCategory();
  void BuildViewCategory();
  Gtk::Box& AddPanel(Gtk::Box& category, const char* caption);
  Gtk::Button* CommandButton(const char* caption, const char* icon, const char* action,
                             const char* tooltip);
  Gtk::Box* SettingRow(const char* caption, Gtk::Entry& box, const char* action,
                       const char* tooltip, Gtk::Button*& saveButton);

  Gtk::Box m_topRow{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::MenuButton m_appButton;
  Gtk::Image m_appIcon;
  CApplicationMenu m_appMenu;
  Gtk::StackSwitcher m_switcher;
  Gtk::Button m_aboutButton;
  Gtk::Stack m_categories;
  Gtk::Box m_home{Gtk::Orientation::HORIZONTAL};
  Gtk::Box m_view{Gtk::Orientation::HORIZONTAL};
  Gtk::ComboBoxText m_siteChooser{true};
  Gtk::Entry m_serverUrlBox;
  Gtk::Entry m_startPageBox;
  Gtk::Button* m_pOpenSite = nullptr;
  Gtk::Button* m_pUpdateList = nullptr;
  Gtk::Button* m_pSaveServerUrl = nullptr;
  Gtk::Button* m_pSaveStartPage = nullptr;
  Gtk::Button* m_pWindowList = nullptr;
  std::vector<Gtk::CheckButton*> m_lookItems;
};
