// Shared by the guitar and teleport tests: which touchers fire a section's
// start or end, and the room where one touches it.
#pragma once

#include "tests/game/flying_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace section {

// A toucher, and whether its touch fires the section object.
struct TouchCase {
    const char* toucher;
    bool fires;
};
inline void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.toucher; }
inline std::string toucher_name(const testing::TestParamInfo<TouchCase>& i) { return i.param.toucher; }

// The toucher at (320, 300), and the section object where the first frame's
// scrolling puts it on the toucher.
inline std::string touching(const std::string& toucher, const std::string& section_object) {
    return test::place(toucher, 320, 300) + test::place(section_object, 335, 250);
}

} // namespace section
