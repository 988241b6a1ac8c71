/*
 * Keeps one process-wide set of device and inode pairs behind a mutex; each function locks it for
 * a single set operation, so registering an already held file fails instead of adding it twice.
 */
#include "files/OpenFileRegistry.h"

#include <mutex>
#include <set>

namespace {

struct Registry {
  std::mutex mutex;
  std::set<FileIdentity> files;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterOpenFile(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  return registry.files.insert(file).second;
}

void UnregisterOpenFile(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.files.erase(file);
}

bool IsFileHeldOpen(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  return registry.files.count(file) != 0;
}
