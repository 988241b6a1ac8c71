#include "files/FileControl.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "files/OpenFileRegistry.h"
#include "platform/UniqueFd.h"
#include "platform/WriteAll.h"

namespace {

// The open modes, with the values the file layer has always used for them.
constexpr int kModeRead = 0;
constexpr int kModeWrite = 1;        // the file must exist; writes go to its end
constexpr int kModeCreate = 0x1001;  // create, or empty an existing file

constexpr char kEndOfContent = 0x1A;
// Large reads keep a million-line list file to about a thousand system calls.
constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr std::size_t kWriteBufferSize = 64 * 1024;

int OpenFlagsFor(int mode) {
  // Non-blocking, so that a FIFO planted at the path cannot hang the open; it
  // is refused below as not being a regular file.
  const int common = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  switch (mode) {
    case kModeRead:
      return common | O_RDONLY;
    case kModeWrite:
      return common | O_WRONLY | O_APPEND;
    default:
      return common | O_WRONLY | O_APPEND | O_CREAT;
  }
}

// Takes the advisory lock of fd's file, and tells whether someone else holds
// it. A file system without locks keeps files apart within the process only.
bool IsLockedElsewhere(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result != 0 && errno == EWOULDBLOCK;
}

// Gathers the short pieces of a line into large writes and passes long ones
// straight through, so that neither a million short lines nor one huge line
// costs a system call or a copy per piece.
class BufferedWriter {
 public:
  explicit BufferedWriter(int fd) : m_fd(fd) {}

  void Append(std::string_view bytes) {
    if (m_pending.size() + bytes.size() > kWriteBufferSize) {
      Flush();
    }
    if (bytes.size() >= kWriteBufferSize) {
      m_bFailed = m_bFailed || !WriteAll(m_fd, bytes);
    } else {
      m_pending.append(bytes);
    }
  }

  bool Flush() {
    m_bFailed = m_bFailed || !WriteAll(m_fd, m_pending);
    m_pending.clear();
    return !m_bFailed;
  }

 private:
  int m_fd;
  std::string m_pending;
  bool m_bFailed = false;
};

}  // namespace

struct CFileControl::OpenFile {
  int m_bOpen = 0;
  std::string m_strPath;
  UniqueFd m_file;
  FileIdentity m_identity{};
  bool m_bRegistered = false;

  std::unique_ptr<char[]> m_buffer;
  std::size_t m_begin = 0;  // unread bytes are [m_begin, m_end)
  std::size_t m_end = 0;
  bool m_bContentEnded = false;  // end of file or 0x1A reached
  std::string m_carried;

  ~OpenFile() {
    if (m_bRegistered) {
      UnregisterOpenFile(m_identity);
    }
  }

  // Takes the file for this object alone: no other CFileControl of the
  // process, and no other process that locks, may use it meanwhile.
  bool TakeExclusiveUse() {
    struct stat status {};
    if (::fstat(m_file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
      return false;
    }
    m_identity = FileIdentity{status.st_dev, status.st_ino};
    if (!RegisterOpenFile(m_identity)) {
      return false;
    }
    m_bRegistered = true;
    if (IsLockedElsewhere(m_file.Get())) {
      return false;
    }
    const int flags = ::fcntl(m_file.Get(), F_GETFL);
    return flags >= 0 && ::fcntl(m_file.Get(), F_SETFL, flags & ~O_NONBLOCK) == 0;
  }
};

CFileControl::CFileControl() = default;

CFileControl::~CFileControl() = default;

int CFileControl::OpenWithMode(const std::string& path, int flags) {
  m_pOpenFile.reset();
  m_bReadFailed = false;
  auto record = std::make_unique<OpenFile>();
  record->m_strPath = path;
  record->m_file = UniqueFd(::open(path.c_str(), OpenFlagsFor(flags), 0666));
  if (!record->m_file.IsValid() || !record->TakeExclusiveUse()) {
    return 0;
  }
  // Emptying waits until the file is ours, so that a file another object
  // holds is never cut short by an open that then fails.
  if (flags == kModeCreate && ::ftruncate(record->m_file.Get(), 0) != 0) {
    return 0;
  }
  record->m_bOpen = 1;
  m_pOpenFile = std::move(record);
  return 1;
}

int CFileControl::CreateForWrite(const std::string& path) {
  return OpenWithMode(path, kModeCreate);
}

int CFileControl::OpenRead(const std::string& path) { return OpenWithMode(path, kModeRead); }

int CFileControl::OpenWrite(const std::string& path) {
  const int result = OpenWithMode(path, kModeWrite);
  return result != 0 ? result : CreateForWrite(path);
}

bool CFileControl::FillBuffer() {
  OpenFile& file = *m_pOpenFile;
  if (!file.m_buffer) {
    file.m_buffer = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
  }
  ssize_t count;
  do {
    count = ::read(file.m_file.Get(), file.m_buffer.get(), kReadBufferSize);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    return false;
  }
  file.m_begin = 0;
  file.m_end = static_cast<std::size_t>(count);
  if (count == 0) {
    file.m_bContentEnded = true;
  } else if (const void* mark = std::memchr(file.m_buffer.get(), kEndOfContent, file.m_end)) {
    file.m_end = static_cast<const char*>(mark) - file.m_buffer.get();
    file.m_bContentEnded = true;
  }
  return true;
}

std::string CFileControl::ReadLine() { return std::string(ReadLineView()); }

std::string_view CFileControl::ReadLineView() {
  if (!m_pOpenFile || m_pOpenFile->m_bOpen != 1) {
    return "ERROR";
  }
  OpenFile& file = *m_pOpenFile;
  // A line that starts in one read and ends in a later one is gathered here.
  std::string& carried = file.m_carried;
  carried.clear();
  for (;;) {
    const char* begin = file.m_buffer.get() + file.m_begin;
    const std::size_t available = file.m_end - file.m_begin;
    const void* lineFeed = available == 0 ? nullptr : std::memchr(begin, '\n', available);
    if (lineFeed != nullptr) {
      const std::size_t length = static_cast<const char*>(lineFeed) - begin;
      file.m_begin += length + 1;
      std::string_view line(begin, length);
      if (!carried.empty()) {
        carried.append(line);
        line = carried;
      }
      // CR LF reads as LF; the CR may have come with the previous read.
      if (line.ends_with('\r')) {
        line.remove_suffix(1);
      }
      return line;
    }
    if (available > 0) {
      carried.append(begin, available);
      file.m_begin = file.m_end;
    }
    if (file.m_bContentEnded) {
      return carried.empty() ? std::string_view("EOF") : std::string_view(carried);
    }
    if (!FillBuffer()) {
      // A file that cannot be read on is over for its reader: answering "EOF"
      // ends every read loop, and the closed file cannot give the error again.
      m_pOpenFile.reset();
      m_bReadFailed = true;
      return "EOF";
    }
  }
}

int CFileControl::WriteLine(std::string_view text) {
  if (!m_pOpenFile || m_pOpenFile->m_bOpen != 1) {
    return 0;
  }
  BufferedWriter writer(m_pOpenFile->m_file.Get());
  std::string_view rest = text;
  for (std::size_t lineFeed; (lineFeed = rest.find('\n')) != std::string_view::npos;) {
    writer.Append(rest.substr(0, lineFeed));
    writer.Append("\r\n");
    rest.remove_prefix(lineFeed + 1);
  }
  writer.Append(rest);
  writer.Append("\r\n");
  return writer.Flush() ? 1 : 0;
}

int CFileControl::Close() {
  if (!m_pOpenFile || m_pOpenFile->m_bOpen != 1) {
    return 0;
  }
  const bool closed = m_pOpenFile->m_file.Close();
  m_pOpenFile.reset();
  return closed ? 1 : 0;
}

int CFileControl::Exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? 1 : 0;
}

int CFileControl::DeleteIfExists(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return 0;
  }
  if (IsFileHeldOpen(FileIdentity{status.st_dev, status.st_ino})) {
    return 0;
  }
  // Another process that holds the file under its lock keeps it, too.
  UniqueFd probe(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (probe.IsValid() && IsLockedElsewhere(probe.Get())) {
    return 0;
  }
  return ::unlink(path.c_str()) == 0 ? 1 : 0;
}
