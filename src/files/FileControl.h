#pragma once

#include <memory>
#include <string>
#include <string_view>

// Line-oriented text file with the text-mode semantics of the list file:
// CR LF reads as LF, a lone CR stays, byte 0x1A ends the readable content,
// and every LF written goes to disk as CR LF. While an object holds a file
// open, no other CFileControl of the process can open or delete it, and an
// advisory lock (flock) keeps cooperating processes out as well.
class CFileControl {
 public:
  CFileControl();
  ~CFileControl();
  CFileControl(const CFileControl&) = delete;
  CFileControl& operator=(const CFileControl&) = delete;

  // 1 when the regular file at path is open for reading, 0 when not. Any file
  // in use before is closed first, whether or not the new open succeeds.
  int OpenRead(const std::string& path);
  // The next line without its line end; "EOF" at the end of the file (and
  // after a read error, which also closes the file); "ERROR" with no file.
  std::string ReadLine();
  // ReadLine without the copy: the text stays in the object's read buffer
  // where it can, and is valid until the next call on this object.
  std::string_view ReadLineView();
  // True when the last file read by this object ended in a read error rather
  // than at its end, so that a reader can tell a cut-off file from a whole one.
  bool ReadFailed() const { return m_bReadFailed; }
  // Appends to an existing file, or creates an empty one; 1 when open.
  int OpenWrite(const std::string& path);
  // 1 when text and its line end were written, 0 with no file or on a write error.
  // Takes a view, so that a reply of many megabytes is written where it lies.
  int WriteLine(std::string_view text);
  // 1 when a file was in use and closed cleanly, 0 otherwise.
  int Close();
  // 1 when a file or directory exists at path.
  static int Exists(const std::string& path);
  // 0 when nothing exists at path, when it is a directory, or when the file is
  // held open (by this process or under another's lock); else 1 once deleted.
  static int DeleteIfExists(const std::string& path);

  struct OpenFile;

 private:
  int OpenWithMode(const std::string& path, int flags);
  int CreateForWrite(const std::string& path);
  bool FillBuffer();

  std::unique_ptr<OpenFile> m_pOpenFile;
  bool m_bReadFailed = false;
};
