#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>
#include <gtkmm/stack.h>

// The menu behind the application button: New, Print (with its quick print,
// preview and page setup beside it), Close, the recent documents and Exit at
// the bottom. The commands on the left, and on the right either the recent
// documents or, while Print is pointed at, its submenu.
class CApplicationMenu : public Gtk::Popover {
 public:
  CApplicationMenu();

  // Shows the print submenu in the right column (key "w").
  void ShowPrintSubmenu();
  // Names of the buttons, top to bottom and left to right, for inspection.
  Gtk::Button& NewButton() { return *m_pNew; }
  Gtk::Button& PrintButton() { return *m_pPrint; }
  Gtk::Button& QuickPrintButton() { return *m_pQuickPrint; }
  Gtk::Button& PreviewButton() { return *m_pPreview; }
  Gtk::Button& PrintSetupButton() { return *m_pPrintSetup; }
  Gtk::Button& CloseButton() { return *m_pClose; }
  Gtk::Button& ExitButton() { return *m_pExit; }
  Gtk::Stack& Side() { return m_side; }

 private:
  Gtk::Button* AddCommand(Gtk::Box& column, const char* caption, const char* icon,
                          const char* action, const char* tooltip);
  Gtk::Button* AddSubCommand(const char* caption, const char* description, const char* action);
  bool OnKey(guint keyval, guint keycode, Gdk::ModifierType state);

  Gtk::Box m_content{Gtk::Orientation::VERTICAL};
  Gtk::Box m_columns{Gtk::Orientation::HORIZONTAL};
  Gtk::Box m_commands{Gtk::Orientation::VERTICAL};
  Gtk::Stack m_side;
  Gtk::Box m_recent{Gtk::Orientation::VERTICAL};
  Gtk::Box m_printMenu{Gtk::Orientation::VERTICAL};
  Gtk::Box m_bottom{Gtk::Orientation::HORIZONTAL};
  Gtk::Button* m_pNew = nullptr;
  Gtk::Button* m_pPrint = nullptr;
  Gtk::Button* m_pQuickPrint = nullptr;
  Gtk::Button* m_pPreview = nullptr;
  Gtk::Button* m_pPrintSetup = nullptr;
  Gtk::Button* m_pClose = nullptr;
  Gtk::Button* m_pExit = nullptr;
};
