// The view rotators' table: what each does to the view's angle. The family
// registers from it, and their looks are made from it.
#pragma once

namespace game {

struct Rotator {
    const char* name;
    bool adds;      // true: adds `degrees` to its angle; false: sets it
    double degrees;
    const char* label;
};

// grade360 sets 0, not 360: a full turn is no turn.
inline constexpr Rotator kRotators[] = {
    {"grade90", true, 90, "view turn by 90"},
    {"grade180", true, 180, "view turn by 180"},
    {"grade270", false, 270, "view turn to 270"},
    {"grade360", false, 0, "view turn to 0"},
};

} // namespace game
