#pragma once

#include <cstddef>
#include <string>

// The few things the main window's commands need from the toolkit, kept this
// small so that the command logic runs and is tested without any window.
// Every text crossing these interfaces is code page 932 bytes.

// The combo box that lists the site names and may hold typed text.
class ISiteChooser {
 public:
  virtual ~ISiteChooser() = default;
  // What the control shows: the selected item's text or what was typed.
  virtual std::string GetText() const = 0;
  // Empties the list and the text; no item stays selected.
  virtual void RemoveAllItems() = 0;
  // Appends one item at the end, as given (duplicates are the caller's concern).
  virtual void AddItem(const std::string& text) = 0;
  // Selects the item at index and shows its text; an index past the end
  // changes nothing.
  virtual void SelectItem(std::size_t index) = 0;
};

// A one-line edit box.
class ITextBox {
 public:
  virtual ~ITextBox() = default;
  virtual std::string GetText() const = 0;
};

// A modal information box with one OK button; returns once it is closed.
class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  virtual void Show(const std::string& text) = 0;
};

// Opens a new browser window; its view decides the first address.
class IWindowOpener {
 public:
  virtual ~IWindowOpener() = default;
  virtual void OpenNewWindow() = 0;
};
