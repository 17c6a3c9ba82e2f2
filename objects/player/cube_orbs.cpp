// What the five orbs do to the four cubes. The cube acts while it overlaps an
// orb and the action is held: it takes a vertical speed, turns into its twin
// of the other gravity, or both, and the orb is spent; on the hang orb the
// cube goes and the orb becomes a hang state instead.
#include "objects/player/cube_orbs.h"

#include "objects/player/form_rules.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr const char* kUsedOrb = "object187";

enum Orb { Jump, Flip, FlipJump, Hang, HighJump, kOrbCount };
constexpr const char* kOrbNames[kOrbCount] = {"O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_04",
                                              "O_DOBLE_05"};

// One orb's effect on one cube. The speed is set before the twin takes over,
// so the twin's cap decides what is left of it in its next step.
struct Effect {
    bool sets_speed = false;
    double vspeed = 0;
    const char* becomes = nullptr;  // the cube's new type, if any
    const char* hang = nullptr;     // hang orb: the cube goes and the orb becomes this
};

struct Cube {
    const char* name;
    Effect effect[kOrbCount];
};

constexpr Effect speed(double v) { return {true, v, nullptr, nullptr}; }
constexpr Effect flip(const char* to) { return {false, 0, to, nullptr}; }
constexpr Effect flip_with(double v, const char* to) { return {true, v, to, nullptr}; }
constexpr Effect hang(const char* state) { return {false, 0, nullptr, state}; }

constexpr Cube kCubes[] = {
    {"NORMAL",
     {speed(-25), flip("ANTI_NORMAL"), flip_with(25, "ANTI_NORMAL"), hang("ANTIPEROSNAJE_NEW"), speed(-50)}},
    {"ANTI_NORMAL",
     {speed(25), flip("NORMAL"), flip_with(-25, "NORMAL"), hang("PERSONAJE_NEW"), speed(50)}},
    {"ROBOT_VERSION_3",
     {speed(-45), flip("object289"), flip_with(35, "object289"), hang("MINI_ANTI_NORMAL_NEW"), speed(-60)}},
    {"object289",
     {speed(45), flip("ROBOT_VERSION_3"), flip_with(-35, "ROBOT_VERSION_3"), hang("MINI_NORMAL__NEW"),
      speed(60)}},
};
constexpr int kCubeCount = static_cast<int>(sizeof kCubes / sizeof kCubes[0]);

// The effect belongs to the cube type that registered the handler, not to
// whatever the instance has become: applied a second time in one handler it
// sets the same values again instead of flipping back.
void apply(World& w, Id self, Id orb, const Effect& e) {
    if (e.hang) {
        w.destroy(self);
        if (w.exists(orb)) {
            w.change_type(orb, T(e.hang));
            // A tap made it: its release came before the hang state existed,
            // so the hang state lets go by itself at the next frame.
            if (!w.key_still_down(eng::Key::Up) && !w.button_still_down(eng::Button::Left))
                w.at(orb).set_var(kTappedVar, 1);
        }
        return;
    }
    eng::Instance* cube = w.get(self);
    if (!cube) return;
    if (e.sets_speed) cube->set_vspeed(e.vspeed);
    if (e.becomes) w.change_type(self, T(e.becomes));
    if (w.exists(orb)) w.change_type(orb, T(kUsedOrb));
}

// Each input is tested on its own: holding both applies the effect twice,
// which ends the same as once.
template <int C, int O>
void on_orb(World& w, Id self, Id orb) {
    const Effect& e = kCubes[C].effect[O];
    bool up = w.key_down(eng::Key::Up);
    if (eng::Instance* cube = w.get(self)) cube->set_var("key", up ? 1 : 0);
    if (up) apply(w, self, orb, e);
    bool touch = w.button_down(eng::Button::Left);
    if (eng::Instance* cube = w.get(self)) cube->set_var("key", touch ? 1 : 0);
    if (touch) apply(w, self, orb, e);
}

using OrbRow = std::array<eng::Handler, kOrbCount>;

template <int C, int... O>
constexpr OrbRow row(std::integer_sequence<int, O...>) {
    return {&on_orb<C, O>...};
}

template <int... C>
constexpr std::array<OrbRow, kCubeCount> all_rows(std::integer_sequence<int, C...>) {
    return {row<C>(std::make_integer_sequence<int, kOrbCount>{})...};
}

constexpr std::array<OrbRow, kCubeCount> kHandlers = all_rows(std::make_integer_sequence<int, kCubeCount>{});

} // namespace

void register_orb_handlers(eng::Registry& reg, TypeId cube) {
    const std::string& name = reg.name(cube);
    for (int c = 0; c < kCubeCount; ++c) {
        if (name != kCubes[c].name) continue;
        for (int o = 0; o < kOrbCount; ++o) {
            reg.on_collision(cube, reg.id(kOrbNames[o]), kHandlers[static_cast<size_t>(c)][static_cast<size_t>(o)]);
        }
        // Resolve every name the effects use, so a typo shows up in the
        // registry check.
        for (const Effect& e : kCubes[c].effect) {
            if (e.becomes) reg.id(e.becomes);
            if (e.hang) reg.id(e.hang);
        }
        return;
    }
    std::fprintf(stderr, "cube orbs: '%s' is not a cube\n", name.c_str());
    std::abort();
}

} // namespace game
