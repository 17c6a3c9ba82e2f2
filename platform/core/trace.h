// One JSON line describing a frame: what roomsim prints and what the
// determinism tests compare.
#pragma once

#include "platform/core/world.h"

#include <string>
#include <vector>

namespace eng {

// `traced[t]` says whether instances of type t are listed; nullptr lists all.
std::string trace_frame(const World& w, const std::vector<bool>* traced);

} // namespace eng
