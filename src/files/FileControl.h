#pragma once

#include <memory>
#include <string>

// Line-oriented text file with the text-mode semantics of the list file:
// CR LF reads as LF, a lone CR stays, byte 0x1A ends the readable content,
// and every LF written goes to disk as CR LF. While an object holds a file
// open, no other CFileControl can open or delete it.
class CFileControl {
 public:
  CFileControl();
  ~CFileControl();
  CFileControl(const CFileControl&) = delete;
  CFileControl& operator=(const CFileControl&) = delete;

  int OpenRead(const std::string& path);
  // The next line without its line end; "EOF" at the end of the file (and
  // after a read error, which also closes the file); "ERROR" with no file.
  std::string ReadLine();
  int OpenWrite(const std::string& path);
  int WriteLine(const std::string& text);
  int Close();
  static int Exists(const std::string& path);
  static int DeleteIfExists(const std::string& path);

  struct OpenFile;

 private:
  int OpenWithMode(const std::string& path, int flags);
  int CreateForWrite(const std::string& path);

  std::unique_ptr<OpenFile> m_pOpenFile;
};
