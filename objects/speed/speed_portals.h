// The speed portals' table: what each sets the level's scroll to. The family
// registers from it, and the level tools read the speeds from it too.
#pragma once

#include "objects/common.h"

namespace game {

struct SpeedPortal {
    const char* name;
    double speed;  // set on the scroll group, absolute
    const char* label;
};

// Every portal is created at the level's starting speed (15) like any other
// scroller, whatever its own speed; its speed only shows once it is touched.
// The steps are 22, 31 and 41, not multiples of 15.
inline constexpr SpeedPortal kSpeedPortals[] = {
    {"VEL_DESPACIO", 12, "slow speed"},  {"VEL_NORMAL", kScrollSpeed, "normal speed"}, {"VEL_X2", 22, "double speed"},
    {"VEL_X3", 31, "triple speed"},      {"VEL_X4", 41, "quadruple speed"},
};

} // namespace game
