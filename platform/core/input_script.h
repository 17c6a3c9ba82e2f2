// Input scripts for headless runs: one event a line,
//   FRAME press KEY | FRAME release KEY | FRAME point X Y
// FRAME counts from 1; `#` starts a comment.
#pragma once

#include "platform/core/world.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

using InputScript = std::map<uint64_t, std::vector<InputEvent>>;

// On failure returns false and sets `error` to "FILE:LINE: what is wrong".
bool parse_input_script(const std::string& text, const std::string& filename, InputScript& out,
                        std::string& error);

} // namespace eng
