#pragma once

#include <string>
#include <string_view>
#include <vector>

// Plain, slow restatements of the rules of the list file and of text mode,
// written straight from their definitions. The fuzz targets hold the real,
// optimised code against them byte for byte.

int ReferenceCountFields(std::string_view line, char separator);
std::string ReferenceGetField(std::string_view line, int n, char separator);

// The lines a text-mode reader gives for the bytes of a file: content ends at
// the first 0x1A, CR LF reads as LF, lines end at LF, and a last line without
// a line end still counts when it holds at least one byte.
std::vector<std::string> ReferenceTextLines(std::string_view bytes);

// The bytes a text-mode writer puts on disk for one written line.
std::string ReferenceWrittenLine(std::string_view text);

struct ReferenceSite {
  std::string name;
  std::string url;
};

// The records the loader takes from the lines of a list file: header skipped,
// "EOF" ends the list, fewer than two fields skipped, CR and after dropped.
std::vector<ReferenceSite> ReferenceSites(const std::vector<std::string>& lines);
