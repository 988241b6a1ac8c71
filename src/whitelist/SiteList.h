#pragma once

#include <string>

// The list file, in the current working directory at the time of a call.
inline constexpr const char* kListFileName = "Torvane.csv";

// Appends every record of the list file to the site columns and deletes the
// file. 1 when the file was opened, 0 when it could not be (nothing changes).
int LoadSiteList();
int CountFields(const std::string& line, char separator);
std::string GetField(const std::string& line, int n, char separator);
