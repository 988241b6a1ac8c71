/*
 * Creates a unique directory with mkdtemp and makes it the current directory. On destruction it
 * restores the previous directory and deletes the tree. Binary whole-file read and write helpers
 * are also here.
 */
#include "ScratchDirectory.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : m_previous(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "torvane-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the created name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
  fs::current_path(m_path);
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overloads keep the destructor from throwing; any failure is ignored.
  std::error_code error;
  // The previous directory is restored before the removal, so the process is not left inside a
  // deleted directory.
  fs::current_path(m_previous, error);
  // A test may have made entries read-only; make them removable again.
  for (const auto& entry : fs::recursive_directory_iterator(m_path, error)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(m_path, error);
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  // Binary mode writes the bytes unchanged, and trunc drops any earlier content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
