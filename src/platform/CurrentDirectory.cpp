#include "platform/CurrentDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

std::string PathInCurrentDirectory(const std::string& fileName) {
  // getcwd with no buffer allocates one of the length the path needs.
  const std::unique_ptr<char, decltype(&std::free)> directory(getcwd(nullptr, 0), &std::free);
  if (!directory) {
    // The directory is gone or unreadable; a relative name still means "here".
    return fileName;
  }
  std::string path(directory.get());
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  return path + fileName;
}
