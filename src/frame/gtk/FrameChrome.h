#pragma once

#include <giomm/simpleactiongroup.h>
#include <gtkmm/window.h>

#include "frame/FrameCommands.h"
#include "frame/Looks.h"
#include "frame/gtk/FrameHost.h"
#include "frame/gtk/GtkFrameControls.h"
#include "frame/gtk/LookThemes.h"
#include "frame/gtk/PrintCommands.h"
#include "frame/gtk/RibbonBar.h"
#include "frame/gtk/StatusBar.h"

// Everything of the main window around its browser windows: the ribbon with
// the application menu, the status bar, the look, the keyboard table and the
// actions behind them. The window places the ribbon and the status bar; this
// binds each command to its action in the window's "frame" action group.
class CFrameChrome {
 public:
  CFrameChrome(Gtk::Window& window, IFrameHost& host);
  CFrameChrome(const CFrameChrome&) = delete;
  CFrameChrome& operator=(const CFrameChrome&) = delete;

  CRibbonBar& Ribbon() { return m_ribbon; }
  CStatusBar& StatusBar() { return m_statusBar; }
  CFrameCommands& Commands() { return m_commands; }
  CPrintCommands& Printing() { return m_printing; }
  const Glib::RefPtr<Gio::SimpleActionGroup>& Actions() const { return m_actions; }
  unsigned LookId() const { return m_look.LookId(); }
  const CLookThemes& Themes() const { return m_themes; }

  // Applies look id, redraws the whole window and stores the id for the
  // next run.
  void OnSelectLook(unsigned id);
  // Shows the current settings and site names in the ribbon's boxes.
  void ShowCurrentData();

 private:
  void AddActions();
  void AddShortcuts();
  void AddCommand(const char* name, sigc::slot<void()> handler);

  Gtk::Window& m_window;
  IFrameHost& m_host;
  CRibbonBar m_ribbon;
  CStatusBar m_statusBar;
  CGtkSiteChooser m_siteChooser;
  CGtkTextBox m_serverUrlBox;
  CGtkTextBox m_startPageBox;
  CHostMessageBox m_messages;
  CHostWindowOpener m_windows;
  CFrameCommands m_commands;
  CLookThemes m_themes;
  CLookState m_look;
  CPrintCommands m_printing;
  Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
  Glib::RefPtr<Gio::SimpleAction> m_lookAction;
  Glib::RefPtr<Gio::SimpleAction> m_previewAction;
};
