/*
 * Tests CFileControl, a line-based reader and writer, against real files in a temporary directory.
 * Reading is in text mode: CR LF or LF ends a line, a 0x1A byte ends the content, and ReadLine
 * gives "EOF" at the end and "ERROR" when no file is open. Writing appends and turns every line
 * end into CR LF. An open file is held against other objects and against locks taken by other
 * processes. Further tests cover how open, close, delete and read errors change the object's
 * state.
 */
#include "files/FileControl.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// Collects lines up to the "EOF" marker. A file that does not open gives the single line "<not
// opened>", so an open failure cannot pass as an empty file.
std::vector<std::string> ReadAllLines(const std::string& path) {
  CFileControl file;
  std::vector<std::string> lines;
  if (file.OpenRead(path) == 0) {
    return {"<not opened>"};
  }
  for (std::string line = file.ReadLine(); line != "EOF"; line = file.ReadLine()) {
    lines.push_back(line);
  }
  return lines;
}

TEST(FileControlRead, TextModeLines) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line that holds just the text EOF cannot be told apart from the end, so reading stops there.
  // A CR is dropped only when it stands directly before the LF.
  const Case cases[] = {
      {"empty file", "", {}},
      {"CR LF then no line end", "one\r\ntwo", {"one", "two"}},
      {"LF only", "a\nb\n", {"a", "b"}},
      {"empty line between", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"CR CR LF keeps one CR", "a\r\r\nb", {"a\r", "b"}},
      {"lone CR stays", "a\rb\n\r", {"a\rb", "\r"}},
      {"0x1A ends the content",
       "a\nb\x1A"
       "c\nd\n",
       {"a", "b"}},
      {"0x1A at a line start",
       "a\n\x1A"
       "b\n",
       {"a"}},
      {"0x1A as first byte",
       "\x1A"
       "abc",
       {}},
      {"CR before 0x1A stays", "a\r\x1A\n", {"a\r"}},
      {"NUL bytes pass", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
      {"the text EOF reads as the end", "a\nEOF\nb\n", {"a"}},
      {"Shift-JIS bytes pass", "\x83\x5C\x83\x8A\r\n", {"\x83\x5C\x83\x8A"}},
  };
  // Every case rewrites the same path. ReadAllLines lets go of the file through its object's
  // destructor before the next WriteBytes.
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.File("case.txt");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadAllLines(path), c.lines) << c.name;
  }
}

TEST(FileControlRead, TheEndStaysTheEnd) {
  TempDir dir;
  WriteBytes(dir.File("empty.txt"), "");
  CFileControl file;
  ASSERT_EQ(file.OpenRead(dir.File("empty.txt")), 1);
  // Reading past the end keeps giving "EOF" and does not count as a failure.
  EXPECT_EQ(file.ReadLine(), "EOF");
  EXPECT_EQ(file.ReadLine(), "EOF");
  EXPECT_FALSE(file.ReadFailed());
}

TEST(FileControlRead, LinesAndMarksAcrossBufferBoundaries) {
  TempDir dir;
  const std::string path = dir.File("long.txt");
  // Lines of every length around the read buffer, a CR LF split by the
  // buffer edge, and an end mark far inside the file.
  const std::string megabyteLine(1024 * 1024 + 3, 'x');
  std::string bytes = std::string(300, 'a') + "\r\n" + megabyteLine + "\r\n";
  // The CR is the last byte of a read for any read size up to 256 KiB.
  const std::size_t splitAt = 256 * 1024 - 1;
  // The first two lines take 1048883 bytes, which is 307 past a multiple of 262144. The padding is
  // therefore 261836 bytes, and its CR lands at offset 1310719, one byte before 5 × 262144.
  const std::string padding(splitAt - bytes.size() % (256 * 1024), 'b');
  bytes += padding + "\r\n";
  // The 1000 bytes after the 0x1A must never appear. The last line has no line end, and the mark
  // is what ends it.
  bytes += "last\x1A" + std::string(1000, 'z');
  WriteBytes(path, bytes);

  const std::vector<std::string> lines = ReadAllLines(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(300, 'a'));
  EXPECT_EQ(lines[1], megabyteLine);
  EXPECT_EQ(lines[2], padding);
  EXPECT_EQ(lines[3], "last");
}

TEST(FileControlWrite, LineEndsOnDiskAndAppending) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  {
    CFileControl file;
    ASSERT_EQ(file.OpenWrite(path), 1);
    EXPECT_EQ(file.WriteLine("a"), 1);
    EXPECT_EQ(file.Close(), 1);
  }
  EXPECT_EQ(ReadBytes(path), "a\r\n");
  {
    CFileControl file;
    ASSERT_EQ(file.OpenWrite(path), 1);
    // OpenWrite keeps the earlier "a\r\n". Each LF inside the text becomes CR LF, and WriteLine
    // then adds one more, so "b\nc\n" ends with an empty line.
    EXPECT_EQ(file.WriteLine("b\nc\n"), 1);
  }  // the destructor closes
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\r\n\r\n");

  const std::string big(200 * 1024, 'q');
  {
    CFileControl file;
    ASSERT_EQ(file.OpenWrite(path), 1);
    // Two 200 KiB halves check that the line end conversion holds in a text far larger than a few
    // kilobytes.
    EXPECT_EQ(file.WriteLine(big + "\n" + big), 1);
  }
  EXPECT_EQ(ReadBytes(path), "a\r\nb\r\nc\r\n\r\n" + big + "\r\n" + big + "\r\n");
}

TEST(FileControlState, OperationsWithoutAFile) {
  CFileControl file;
  // With no file open, ReadLine gives "ERROR" while WriteLine and Close return 0. A closed object
  // behaves the same way.
  EXPECT_EQ(file.ReadLine(), "ERROR");
  EXPECT_EQ(file.WriteLine("x"), 0);
  EXPECT_EQ(file.Close(), 0);

  TempDir dir;
  WriteBytes(dir.File("a.txt"), "line\n");
  ASSERT_EQ(file.OpenRead(dir.File("a.txt")), 1);
  EXPECT_EQ(file.Close(), 1);
  EXPECT_EQ(file.ReadLine(), "ERROR");
  EXPECT_EQ(file.Close(), 0);
}

TEST(FileControlState, ASecondOpenClosesTheFirstEvenWhenItFails) {
  TempDir dir;
  WriteBytes(dir.File("first.txt"), "1\n");
  CFileControl file;
  ASSERT_EQ(file.OpenRead(dir.File("first.txt")), 1);
  // A failed open still lets go of the file held before it, so ReadLine now reports "ERROR" and
  // not the lines of the first file.
  EXPECT_EQ(file.OpenRead(dir.File("missing.txt")), 0);
  EXPECT_EQ(file.ReadLine(), "ERROR");
  // The first file was let go: another object may now open and delete it.
  CFileControl other;
  EXPECT_EQ(other.OpenRead(dir.File("first.txt")), 1);
  other.Close();
  EXPECT_EQ(CFileControl::DeleteIfExists(dir.File("first.txt")), 1);
}

TEST(FileControlState, OpenFailures) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  mkfifo(dir.File("fifo").c_str(), 0600);
  CFileControl file;
  EXPECT_EQ(file.OpenRead(dir.File("missing.txt")), 0);
  EXPECT_EQ(file.OpenRead(dir.File("folder")), 0);
  EXPECT_EQ(file.OpenWrite(dir.File("folder")), 0);
  // A FIFO is refused at open, like a directory, a missing folder or the empty path.
  EXPECT_EQ(file.OpenRead(dir.File("fifo")), 0);
  EXPECT_EQ(file.OpenWrite(dir.File("no/such/folder.txt")), 0);
  EXPECT_EQ(file.OpenRead(""), 0);
}

TEST(FileControlState, LongPathsWork) {
  TempDir dir;
  std::filesystem::path deep = dir.Path();
  for (int i = 0; i < 4; ++i) {
    deep /= std::string(100, static_cast<char>('a' + i));
  }
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "Torvane.csv").string();
  // Four directories of 100 characters each push the path past 400 bytes.
  ASSERT_GT(path.size(), 400u);
  CFileControl file;
  ASSERT_EQ(file.OpenWrite(path), 1);
  EXPECT_EQ(file.WriteLine("x"), 1);
  EXPECT_EQ(file.Close(), 1);
  EXPECT_EQ(CFileControl::Exists(path), 1);
  EXPECT_EQ(CFileControl::DeleteIfExists(path), 1);
  EXPECT_EQ(CFileControl::Exists(path), 0);
}

TEST(FileControlExclusive, AnOpenFileCannotBeOpenedOrDeletedByAnother) {
  TempDir dir;
  const std::string path = dir.File("held.txt");
  WriteBytes(path, "keep\r\n");
  // The same file is reached by a second spelling of its path and by a symbolic link. The hold
  // applies to the file itself, not to the text of one path.
  const std::string otherSpelling = (dir.Path() / "." / "held.txt").string();
  std::filesystem::create_symlink(path, dir.File("link.txt"));

  for (const bool forWriting : {false, true}) {
    CFileControl holder;
    ASSERT_EQ(forWriting ? holder.OpenWrite(path) : holder.OpenRead(path), 1);
    CFileControl other;
    for (const std::string& spelling : {path, otherSpelling, dir.File("link.txt")}) {
      EXPECT_EQ(other.OpenRead(spelling), 0) << spelling;
      EXPECT_EQ(other.OpenWrite(spelling), 0) << spelling;
      EXPECT_EQ(CFileControl::DeleteIfExists(spelling), 0) << spelling;
    }
    EXPECT_EQ(ReadBytes(path), "keep\r\n");  // a failed OpenWrite emptied nothing
    EXPECT_EQ(holder.Close(), 1);
    EXPECT_EQ(other.OpenRead(path), 1);
  }
  EXPECT_EQ(CFileControl::DeleteIfExists(path), 1);
}

TEST(FileControlExclusive, AFileLockedByAnotherProcessIsNotTaken) {
  TempDir dir;
  const std::string path = dir.File("locked.txt");
  WriteBytes(path, "x\n");
  // A lock on a descriptor of its own stands for another process's lock.
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  CFileControl file;
  // A flock held elsewhere blocks both open and delete. Once that descriptor is closed, the same
  // object opens the file.
  EXPECT_EQ(file.OpenRead(path), 0);
  EXPECT_EQ(CFileControl::DeleteIfExists(path), 0);
  ::close(fd);
  EXPECT_EQ(file.OpenRead(path), 1);
}

TEST(FileControlDelete, WhatExistsAndWhatIsDeleted) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  WriteBytes(dir.File("file.txt"), "");
  EXPECT_EQ(CFileControl::Exists(dir.File("missing")), 0);
  // Exists gives 1 for a directory, but DeleteIfExists refuses one and leaves it in place.
  EXPECT_EQ(CFileControl::Exists(dir.File("folder")), 1);
  EXPECT_EQ(CFileControl::Exists(dir.File("file.txt")), 1);
  EXPECT_EQ(CFileControl::Exists(""), 0);

  EXPECT_EQ(CFileControl::DeleteIfExists(dir.File("missing")), 0);
  EXPECT_EQ(CFileControl::DeleteIfExists(dir.File("folder")), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
  EXPECT_EQ(CFileControl::DeleteIfExists(dir.File("file.txt")), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "file.txt"));
}

TEST(FileControlRead, AReadErrorEndsReadingAndClosesTheFile) {
  // Reading the process's own memory from offset 0 fails with an I/O error:
  // a real file whose first read breaks.
  CFileControl file;
  ASSERT_EQ(file.OpenRead("/proc/self/mem"), 1);
  // To a line loop the failure looks like the end, so ReadFailed is the only way to tell them
  // apart. The file is closed afterwards, which is why the next ReadLine gives "ERROR".
  EXPECT_EQ(file.ReadLine(), "EOF");
  EXPECT_TRUE(file.ReadFailed());
  EXPECT_EQ(file.ReadLine(), "ERROR");

  TempDir dir;
  WriteBytes(dir.File("ok.txt"), "a\n");
  ASSERT_EQ(file.OpenRead(dir.File("ok.txt")), 1);
  // A new open clears the failure flag.
  EXPECT_FALSE(file.ReadFailed());
}

TEST(FileControlWrite, ReadingAWriteFileOrWritingAReadFileFails) {
  TempDir dir;
  const std::string path = dir.File("mode.txt");
  CFileControl file;
  ASSERT_EQ(file.OpenWrite(path), 1);
  // Reading a file that was opened for writing fails in the same way as an I/O error.
  EXPECT_EQ(file.ReadLine(), "EOF");
  EXPECT_TRUE(file.ReadFailed());

  ASSERT_EQ(file.OpenRead(path), 1);
  // Writing to a file that was opened for reading returns 0, and the file stays empty.
  EXPECT_EQ(file.WriteLine("x"), 0);
  EXPECT_EQ(ReadBytes(path), "");
}

}  // namespace
