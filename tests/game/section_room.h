// Shared by the guitar, teleport and section-start tests: which touchers
// fire a section's start or end, the room where one touches it, and where
// each section's forms wait.
#pragma once

#include "tests/game/flying_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace section {

// A placeholder far to the right of where the touching happens (it never
// moves), and the form the section's start turns it into.
struct Shown {
    const char* placeholder;
    double x, y;
    const char* form;
};
struct Section {
    const char* start;
    std::vector<Shown> shown;
};

// The guitar's three lanes, top to bottom.
inline const Section kGuitar{"INICIO_GUITAR",
                             {{"object156", 900, 100, "object162"},
                              {"object157", 900, 300, "object164"},
                              {"object158", 900, 500, "object163"}}};
// The teleport's two spots: the visible twin on top, the hidden one below.
inline constexpr double kTopX = 900, kTopY = 100, kLowX = 900, kLowY = 500;
inline const Section kTeleport{"INICIO_TELEP_1",
                               {{"INICIO_TELEPO_", kTopX, kTopY, "TELEP"},
                                {"INICIO_TELEP_INVISIBLE", kLowX, kLowY, "TELEP_INVISIBLOE"}}};

inline std::string placeholders(const Section& s) {
    std::string out;
    for (const Shown& p : s.shown) out += test::place(p.placeholder, p.x, p.y);
    return out;
}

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
