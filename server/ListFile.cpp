/*
 * Keeps the list file as a shared snapshot that is reread only when its device, inode, size or
 * modification time change, and accepted only if the file stayed unchanged while it was read.
 * Current compares a fresh stat with the identity of the last good load under the mutex, and
 * Reload replaces snapshot and identity together. Callers hold their own shared_ptr, so a reload
 * never alters a snapshot already handed out. The free functions format and compare the list's
 * stamp and pull one field out of a form body.
 */
#include "ListFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor on every path out of a read.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool ReadWhole(int fd, std::string& bytes, off_t size) {
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // read returning 0 before the expected size means the file shrank, and that counts as a failed
    // read.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "+" is a space and "%41" is "A". A "%" without two hex digits after it, such as "%4g" or a
    // trailing "%", is copied as it stands.
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool ListFile::Identity::operator==(const Identity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ListFile::ListFile(std::string path) : m_path(std::move(path)) {}

std::shared_ptr<const ListSnapshot> ListFile::Current(std::string* error) {
  struct stat status {};
  if (::stat(m_path.c_str(), &status) != 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  const Identity seen{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
  // The stat runs outside the lock; only the comparison and any reload are serialized. Callers
  // that see an unchanged file all get the same snapshot.
  std::lock_guard lock(m_mutex);
  if (m_snapshot && seen == m_identity) return m_snapshot;
  return Reload(error);
}

// Reads the file and keeps it only when it did not change while being read,
// so that a list being rewritten is never served half old, half new.
std::shared_ptr<const ListSnapshot> ListFile::Reload(std::string* error) {
  FileDescriptor file{::open(m_path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat before {
  }, after{};
  if (file.fd < 0 || ::fstat(file.fd, &before) != 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  if (!S_ISREG(before.st_mode)) {
    if (error) *error = "not a regular file";
    return nullptr;
  }
  auto snapshot = std::make_shared<ListSnapshot>();
  if (!ReadWhole(file.fd, snapshot->bytes, before.st_size) || ::fstat(file.fd, &after) != 0 ||
      after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
      after.st_mtim.tv_nsec != before.st_mtim.tv_nsec) {
    if (error) *error = "the file changed while it was read";
    return nullptr;
  }
  snapshot->stamp = FormatListStamp(before.st_mtim.tv_sec);
  // The identity stored is the one from before the read, which the checks above showed still held
  // after it.
  m_identity = Identity{before.st_dev, before.st_ino, before.st_size, before.st_mtim};
  m_snapshot = std::move(snapshot);
  return m_snapshot;
}

std::string FormatListStamp(std::time_t when) {
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return {};
  char text[128];
  const std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return std::string(text, n);
}

bool IsWellFormedStamp(std::string_view stamp) {
  constexpr std::string_view kShape = "dddd/dd/dd dd:dd:dd";
  if (stamp.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
    if (kShape[i] == 'd' ? !digit : stamp[i] != kShape[i]) return false;
  }
  return true;
}

bool ClientListIsCurrent(std::string_view postedStamp, std::string_view listStamp) {
  // A malformed stamp on either side counts as not current, so the list is sent. This includes the
  // "" that FormatListStamp gives when a conversion fails.
  return IsWellFormedStamp(postedStamp) && IsWellFormedStamp(listStamp) && postedStamp >= listStamp;
}

std::string FormValue(std::string_view body, std::string_view key) {
  while (!body.empty()) {
    const auto amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    const auto equals = pair.find('=');
    // Keys are decoded before the comparison, so "da%74e" matches "date". The first matching pair
    // wins, and a pair with no "=" gives "".
    if (FormDecode(pair.substr(0, equals)) == key) {
      return equals == std::string_view::npos ? std::string() : FormDecode(pair.substr(equals + 1));
    }
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return {};
}
