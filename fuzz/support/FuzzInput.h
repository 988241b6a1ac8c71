#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets. Every target works on a copy of the
// fuzzer's bytes: std::string keeps a terminating zero behind its content, so
// code that expects a C string never reads past the input.

// The fuzzer's bytes, cut to at most cap bytes.
std::string CappedInput(const std::uint8_t* data, std::size_t size, std::size_t cap);

// The list file and the settings file live in the current directory, so every
// target moves once into a private directory of its own, removed at exit.
void EnterScratchDirectory();

void WriteWholeFile(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadWholeFile(const std::string& path);

// Takes the next line (without its LF) off the front of text; nullopt when
// text holds no LF, which leaves text as it was.
std::optional<std::string> TakeLine(std::string& text);

// Reports a broken promise with the failing condition and aborts, which the
// fuzzer records as a crash together with the input that caused it.
[[noreturn]] void FuzzFailure(const char* file, int line, const char* condition);

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : FuzzFailure(__FILE__, __LINE__, #condition))
