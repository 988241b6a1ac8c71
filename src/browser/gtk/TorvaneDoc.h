#pragma once

// The document of a browser window. The page lives in the view's engine, so
// the document holds nothing, is never modified and is never stored: closing
// its window never asks to save.
class CTorvaneDoc {
 public:
  bool OnNewDocument() { return true; }
  bool IsModified() const { return false; }
};
