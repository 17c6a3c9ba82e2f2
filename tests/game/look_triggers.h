// Helpers shared by the tests of the triggers that change how a level looks
// (themes, background triggers, view rotators): the forms that may touch
// them, and small rooms with a form standing where a trigger scrolls over it.
#pragma once

#include "tests/game/flying_room.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace looks {

using test::place;
using test::room;

using flying::all_forms;
using flying::defined;
using flying::never_partner;

// The form stands at (320, 300); a trigger placed at kTriggerX has scrolled
// onto it after the first frame's motion.
constexpr double kFormX = 320, kFormY = 300;
constexpr double kTriggerX = kFormX + game::kScrollSpeed;

inline std::string form_and_trigger(const std::string& form, const std::string& trigger, const std::string& extra = "",
                                    const std::string& background = "background 0 0\n") {
    return "room T\nsize 1280 720\n" + background + place(form, kFormX, kFormY) + place(trigger, kTriggerX, 0) +
           extra;
}

// A normal cube resting on an unthemed floor (so a run of many frames keeps
// it where the triggers pass), with the given triggers ahead of it.
inline std::string cube_on_floor(const std::vector<std::pair<std::string, double>>& triggers,
                                 const std::string& extra = "") {
    std::string body = place("NORMAL", kFormX, 516) + test::ground_row(576, "O_PMC");
    for (const auto& [t, x] : triggers) body += place(t, x, 0);
    return room(body + extra);
}

inline bool overlap(eng::World& w, const eng::Instance& a, const eng::Instance& b) {
    auto ba = w.box(a), bb = w.box(b);
    return ba && bb && ba->l < bb->r && bb->l < ba->r && ba->t < bb->b && bb->t < ba->b;
}

} // namespace looks
