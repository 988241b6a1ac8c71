#pragma once

#include <filesystem>
#include <string>

// A fresh directory under the system's temporary directory that becomes the
// process's current directory for the life of the object, as the browser's
// settings and list files live in the current directory. The previous
// current directory comes back and the directory is removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
  std::filesystem::path m_previous;
};

// Whole-file helpers for fixtures: bytes in, bytes out, nothing converted.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFileBytes(const std::filesystem::path& path);
