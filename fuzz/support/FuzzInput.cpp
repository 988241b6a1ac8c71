/*
 * Gives each fuzz target a private working directory and small file and line helpers. The
 * directory's path lives in one function-local static. EnterScratchDirectory creates the directory
 * once with mkdtemp, moves into it and registers RemoveScratchDirectory with atexit, which removes
 * the directory again.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// An empty path means the scratch directory has not been entered yet, which lets
// EnterScratchDirectory run its setup only once.
std::filesystem::path& ScratchDirectory() {
  static std::filesystem::path directory;
  return directory;
}

void RemoveScratchDirectory() {
  std::error_code ignored;
  // Moves out to the root first so the process is not left inside the directory it removes; errors
  // are ignored because this runs at exit.
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(ScratchDirectory(), ignored);
}

}  // namespace

std::string CappedInput(const std::uint8_t* data, std::size_t size, std::size_t cap) {
  // With size 70000 and a cap of 65536, the copy holds the first 65536 bytes.
  return std::string(reinterpret_cast<const char*>(data), size < cap ? size : cap);
}

void EnterScratchDirectory() {
  if (!ScratchDirectory().empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "torvane-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the path that was
  // created.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  ScratchDirectory() = pattern;
  std::filesystem::current_path(ScratchDirectory());
  std::atexit(RemoveScratchDirectory);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) FuzzFailure(__FILE__, __LINE__, "the fixture file could not be written");
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> TakeLine(std::string& text) {
  const auto end = text.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line = text.substr(0, end);
  // The LF is erased with the line but is not part of the returned text.
  text.erase(0, end + 1);
  return line;
}

void FuzzFailure(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
  std::abort();
}
