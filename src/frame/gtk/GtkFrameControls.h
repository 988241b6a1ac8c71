/*
 * Thin adapters holding references, not copies, to the ribbon's widgets or to the host, so each
 * referenced object must outlive its adapter; the message box and the window opener pass their
 * calls straight on to IFrameHost.
 */
#pragma once

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>

#include "frame/FrameControls.h"
#include "frame/gtk/FrameHost.h"

// The ribbon's widgets seen through the command logic's interfaces. Texts
// cross here between the widgets' UTF-8 and the system's code page 932.

class CGtkSiteChooser : public ISiteChooser {
 public:
  explicit CGtkSiteChooser(Gtk::ComboBoxText& combo) : m_combo(combo) {}
  std::string GetText() const override;
  void RemoveAllItems() override;
  void AddItem(const std::string& text) override;
  void SelectItem(std::size_t index) override;

 private:
  Gtk::ComboBoxText& m_combo;
  // Items appended since the last RemoveAllItems; SelectItem drops any index at or beyond it.
  std::size_t m_nItems = 0;
};

class CGtkTextBox : public ITextBox {
 public:
  explicit CGtkTextBox(Gtk::Entry& entry) : m_entry(entry) {}
  std::string GetText() const override;

 private:
  Gtk::Entry& m_entry;
};

class CHostMessageBox : public IMessageBox {
 public:
  explicit CHostMessageBox(IFrameHost& host) : m_host(host) {}
  void Show(const std::string& text) override { m_host.ShowMessage(text); }

 private:
  IFrameHost& m_host;
};

class CHostWindowOpener : public IWindowOpener {
 public:
  explicit CHostWindowOpener(IFrameHost& host) : m_host(host) {}
  void OpenNewWindow() override { m_host.OpenNewWindow(); }

 private:
  IFrameHost& m_host;
};
