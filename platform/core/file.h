// Whole-file reads, for every loader that takes a file's text at once.
#pragma once

#include <optional>
#include <string>

namespace eng {

// The file's bytes as they are; nullopt when it cannot be opened or read.
std::optional<std::string> read_file(const std::string& path);

} // namespace eng
