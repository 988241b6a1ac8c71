// CFileControl's text-mode reader on arbitrary file bytes, and its writer on
// arbitrary text. The first byte may move the content towards a multiple of
// 64 KiB, so that CR LF pairs and the 0x1A end mark also land on the borders of
// the reader's buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Reference.h"
#include "files/FileControl.h"

namespace {

constexpr std::size_t kMaxContentBytes = 1 << 18;
constexpr char kPath[] = "lines.txt";

// Filler of no special meaning that ends a few bytes before a 64 KiB border;
// only for one input in eight, as large files slow the fuzzer down.
std::string Padding(std::uint8_t selector) {
  if (selector < 224) return "";
  const std::size_t blocks = 1 + (selector & 1);
  const std::size_t shortBy = (selector >> 1) & 15;
  return std::string(blocks * 65536 - shortBy, 'a');
}

// Reads lines up to the first "EOF", which is either the end of the file or
// a line holding those three bytes: the reader can't tell them apart.
std::vector<std::string> ReadLinesUpToEndMark(CFileControl& file, std::size_t byteCount) {
  std::vector<std::string> lines;
  for (std::string line = file.ReadLine(); line != "EOF"; line = file.ReadLine()) {
    lines.push_back(line);
    // Every line but a last one without a line end uses up at least its LF.
    FUZZ_CHECK(lines.size() <= byteCount + 1);
  }
  return lines;
}

std::vector<std::string> UpToEndMark(std::vector<std::string> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "EOF") {
      lines.resize(i);
      break;
    }
  }
  return lines;
}

void CheckReadsAs(const std::string& path, const std::string& bytes) {
  const auto expected = ReferenceTextLines(bytes);
  CFileControl file;
  FUZZ_CHECK(file.OpenRead(path) == 1);
  FUZZ_CHECK(ReadLinesUpToEndMark(file, bytes.size()) == UpToEndMark(expected));
  if (UpToEndMark(expected).size() == expected.size()) {
    // At the real end of the file the end mark keeps coming.
    FUZZ_CHECK(file.ReadLine() == "EOF");
  }
  FUZZ_CHECK(file.Close() == 1);
  FUZZ_CHECK(file.ReadLine() == "ERROR");
}

void CheckReader(const std::string& content) {
  WriteWholeFile(kPath, content);
  CheckReadsAs(kPath, content);
}

// One written line must reach the disk in text mode, and read back as the
// lines it holds.
void CheckWriter(const std::string& text) {
  CFileControl::DeleteIfExists(kPath);
  {
    CFileControl file;
    FUZZ_CHECK(file.OpenWrite(kPath) == 1);
    FUZZ_CHECK(file.WriteLine(text) == 1);
    FUZZ_CHECK(file.Close() == 1);
  }
  const auto written = ReadWholeFile(kPath);
  FUZZ_CHECK(written && *written == ReferenceWrittenLine(text));
  CheckReadsAs(kPath, *written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text = CappedInput(data + 1, size - 1, kMaxContentBytes);
  const std::string content = Padding(data[0]) + text;
  CheckReader(content);
  CheckWriter(content);
  return 0;
}
