#pragma once

#include <sys/types.h>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// The list as it is served: its bytes, unchanged, and its last modification
// time in the server's local time, in the form the browsers post.
struct ListSnapshot {
  std::string stamp;
  std::string bytes;
};

// The list file on disk, read once and read again whenever it changes, so
// that an administrator's edit reaches the next browser without a restart.
class ListFile {
 public:
  explicit ListFile(std::string path);

  // The current content; nullptr (and a reason in error) when the file
  // cannot be read.
  std::shared_ptr<const ListSnapshot> Current(std::string* error = nullptr);

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::timespec modified{};
    bool operator==(const Identity& other) const;
  };

  std::shared_ptr<const ListSnapshot> Reload(std::string* error);

  std::string m_path;
  std::mutex m_mutex;
  Identity m_identity;
  std::shared_ptr<const ListSnapshot> m_snapshot;
};

// "%Y/%m/%d %H:%M:%S" in local time; "" when the time cannot be converted.
std::string FormatListStamp(std::time_t when);

// True for exactly "YYYY/MM/DD hh:mm:ss" in digits.
bool IsWellFormedStamp(std::string_view stamp);

// The browser's list is current when the stamp it posted is well formed and
// not older than the list's. Both stamps have fixed-width fields, so their
// byte order is their time order.
bool ClientListIsCurrent(std::string_view postedStamp, std::string_view listStamp);

// The value of key in an application/x-www-form-urlencoded body, decoded;
// "" when absent. Browsers send the date unencoded, which decodes to itself.
std::string FormValue(std::string_view body, std::string_view key);
