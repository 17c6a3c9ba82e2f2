// The five orbs and the used orb. What an orb does to a cube lives with the
// cubes' orb handlers (objects/player/cube_orbs.cpp); the orbs themselves only
// scroll and keep their colour.
#include "objects/common.h"

namespace game {
namespace {

// Colours the orbs paint themselves with in every step, so a theme that
// tints the jump orb shows only while it fires.
constexpr int32_t kJumpOrbColour = 65535;         // yellow
constexpr int32_t kFlipOrbColour = 16744448;      // azure
constexpr int32_t kFlipJumpOrbColour = 65280;     // green
constexpr int32_t kHighJumpOrbColour = 8388863;   // pink

// A used orb placed by hand drifts a little faster than the level; one made
// from an orb keeps the orb's motion instead.
constexpr double kUsedOrbSpeed = 22;

void tint_self(World& w, Id self, Id, const int32_t& colour) {
    eng::Instance& in = w.at(self);
    in.set_blend(colour);
    in.set_alpha(1);
}

void used_orb_create(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kUsedOrbSpeed); }

} // namespace

GAME_GROUPS(orbs) {
    add_to_group(reg, group::kOrbs, {{name::kJumpOrb, "jump orb"}, {name::kFlipOrb, "flip orb"},
                                     {name::kFlipJumpOrb, "flip jump orb"}, {name::kHangOrb, "hang orb"},
                                     {name::kHighJumpOrb, "high jump orb"}});
}

GAME_FAMILY(orbs) {
    struct Orb {
        const char* name;
        int32_t colour;  // kNoColour: the hang orb keeps whatever colour it has
    };
    constexpr int32_t kNoColour = -1;
    const Orb orbs[] = {
        {name::kJumpOrb, kJumpOrbColour},         {name::kFlipOrb, kFlipOrbColour},
        {name::kFlipJumpOrb, kFlipJumpOrbColour}, {name::kHangOrb, kNoColour},
        {name::kHighJumpOrb, kHighJumpOrbColour},
    };
    for (const Orb& o : orbs) {
        reg.define(o.name);
        TypeId t = reg.id(o.name);
        scroll_with_level(reg, t);
        if (o.colour != kNoColour) reg.on(t, eng::Ev::Step, eng::bind<&tint_self>(reg.keep(o.colour)));
    }

    reg.define(name::kUsedOrb).label = "used orb";
    reg.on(reg.id(name::kUsedOrb), eng::Ev::Create, &used_orb_create);
}

} // namespace game
