#pragma once

#include <string_view>

// Writes every byte to fd, going on after short writes and interrupted calls.
// False on the first real write error.
bool WriteAll(int fd, std::string_view bytes);
