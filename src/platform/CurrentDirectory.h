#pragma once

#include <string>

// The process's current working directory, taken fresh at every call, joined
// with a file name. Paths of any length the file system allows work.
std::string PathInCurrentDirectory(const std::string& fileName);
