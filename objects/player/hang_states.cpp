// Hang states: what the hang orb becomes when a cube holds on it. A hang state
// stands still where the orb was until the action is let go, then turns into
// the cube of the other gravity. It is no trigger form and ignores ground,
// pads, orbs and most hazards; only a few hazards end it.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr const char* kHangTrail = "RASTRO_COLGADO";

struct Hang {
    const char* name;
    const char* release_to;  // the cube it becomes on a release
    bool trail;
    bool mini_upside;        // the mini hang that turns into its cube on the nebulae
};
constexpr Hang kHangs[] = {
    {name::kHangToCube, name::kCube, true, false},
    {name::kHangToMiniCube, name::kMiniCube, false, false},
    {name::kHangToAntiCube, name::kAntiCube, true, false},
    {name::kHangToMiniAntiCube, name::kMiniAntiCube, false, true},
};

// Hazards that end every hang state, and the three of them that only turn the
// mini upside-down hang into its cube.
constexpr const char* kNebulae[] = {name::kLilacNebula, name::kBlueNebula, name::kPurpleSaw};

// Stands still from the frame after it was made, whatever the level does.
void hold_still(World& w, Id self, Id) { w.at(self).set_motion(270, 0); }

void hang_trail(World& w, Id self, Id, const TypeId& trail) { form::leave_trail(w, self, trail); }

void define_hang(eng::Registry& reg, const Hang& h, const eng::Handler& trail) {
    reg.define(h.name);
    TypeId t = reg.id(h.name);
    // A release turns it into its cube.
    const TypeId& cube = reg.keep(reg.id(h.release_to));
    const eng::Handler let_go = eng::bind<&become>(cube);
    // Even the mini hangs go with the large purple effect of the full-size cubes.
    const eng::Handler die = form::dies(reg, form::kPurpleDeath);
    reg.on(t, eng::Ev::BeginStep, &hold_still);
    if (h.trail) reg.on(t, eng::Ev::Step, trail);
    reg.on(t, eng::key_released(eng::Key::Up), let_go);
    reg.on(t, eng::mouse_released(eng::Button::Left), let_go);
    reg.on_collision(t, reg.id(name::kGhost), die);
    for (const char* n : kNebulae) reg.on_collision(t, reg.id(n), h.mini_upside ? let_go : die);
}

} // namespace

GAME_FAMILY(hang_states) {
    const eng::Handler trail = eng::bind<&hang_trail>(reg.keep(reg.id(kHangTrail)));
    for (const Hang& h : kHangs) define_hang(reg, h, trail);
    form::define_trail(reg, kHangTrail);
}

} // namespace game
