// Hang states: what the hang orb becomes when a cube holds on it. A hang state
// stands still where the orb was until the action is let go, then turns into
// the cube of the other gravity. It is no trigger form and ignores ground,
// pads, orbs and most hazards; only a few hazards end it.
#include "objects/player/cube_orbs.h"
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
    {"PERSONAJE_NEW", "NORMAL", true, false},
    {"MINI_NORMAL__NEW", "ROBOT_VERSION_3", false, false},
    {"ANTIPEROSNAJE_NEW", "ANTI_NORMAL", true, false},
    {"MINI_ANTI_NORMAL_NEW", "object289", false, true},
};

// Hazards that end every hang state, and the three of them that only turn the
// mini upside-down hang into its cube.
constexpr const char* kGhost = "PAFANTASMA_VOLADOR";
constexpr const char* kNebulae[] = {"O_NEBULUS_LILA", "O_NEBULUS_AZUL", "object188"};

// Stands still from the frame after it was made, whatever the level does.
void hold_still(World& w, Id self, Id) { w.at(self).set_motion(270, 0); }

void hang_trail(World& w, Id self, Id) {
    static const TypeId kTrail = T(kHangTrail);
    form::leave_trail(w, self, kTrail);
}

template <int I>
void let_go(World& w, Id self, Id) {
    static const TypeId kCube = T(kHangs[I].release_to);
    w.change_type(self, kCube);
}

// Made by a tap, it lets go before the input of the next frame, as at the
// release of a one-frame press.
template <int I>
void hang_begin(World& w, Id self, Id) {
    hold_still(w, self, eng::kNoId);
    eng::Instance& me = w.at(self);
    if (me.var(kTappedVar) != 1) return;
    me.set_var(kTappedVar, 0);
    let_go<I>(w, self, eng::kNoId);
}

// Even the mini hangs go with the large purple effect of the full-size cubes.
void hang_die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }

template <int I>
void define_hang(eng::Registry& reg) {
    const Hang& h = kHangs[I];
    reg.define(h.name);
    TypeId t = reg.id(h.name);
    reg.on(t, eng::Ev::BeginStep, &hang_begin<I>);
    if (h.trail) reg.on(t, eng::Ev::Step, &hang_trail);
    reg.on(t, eng::key_released(eng::Key::Up), &let_go<I>);
    reg.on(t, eng::mouse_released(eng::Button::Left), &let_go<I>);
    reg.on_collision(t, reg.id(kGhost), &hang_die);
    for (const char* n : kNebulae) reg.on_collision(t, reg.id(n), h.mini_upside ? &let_go<I> : &hang_die);
}

} // namespace

GAME_FAMILY(hang_states) {
    define_hang<0>(reg);
    define_hang<1>(reg);
    define_hang<2>(reg);
    define_hang<3>(reg);
    form::define_trail(reg, kHangTrail);
}

} // namespace game
