#pragma once

#include <string>
#include <string_view>

// Turns a caption written with "&" before its access key ("閉じる(&C)") into
// the toolkit's form with "_" ("閉じる(_C)"). A literal "_" is doubled so it
// is not taken for one, and "&&" stands for a plain "&".
std::string ToMnemonic(std::string_view caption);
