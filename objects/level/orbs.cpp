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

template <int32_t Colour>
void tint_self(World& w, Id self, Id) {
    eng::Instance& in = w.at(self);
    in.set_blend(Colour);
    in.set_alpha(1);
}

void used_orb_create(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kUsedOrbSpeed); }

} // namespace

GAME_FAMILY(orbs) {
    struct Orb {
        const char* name;
        eng::Handler step;  // nullptr: the hang orb keeps whatever colour it has
    };
    const Orb orbs[] = {
        {"O_DOBLE_01", &tint_self<kJumpOrbColour>},
        {"O_DOBLE_02", &tint_self<kFlipOrbColour>},
        {"O_DOBLE_03", &tint_self<kFlipJumpOrbColour>},
        {"O_DOBLE_04", nullptr},
        {"O_DOBLE_05", &tint_self<kHighJumpOrbColour>},
    };
    for (const Orb& o : orbs) {
        reg.define(o.name);
        TypeId t = reg.id(o.name);
        reg.on(t, eng::Ev::Create, &start_scrolling);
        if (o.step) reg.on(t, eng::Ev::Step, o.step);
    }

    reg.define("object187");
    reg.on(reg.id("object187"), eng::Ev::Create, &used_orb_create);
}

} // namespace game
