// What the five orbs do to the four cubes. The cube acts while it overlaps an
// orb and the action is held: it takes a vertical speed, turns into its twin
// of the other gravity, or both, and the orb is spent; on the hang orb the
// cube goes and the orb becomes a hang state instead.
#include "objects/player/cube_orbs.h"

#include "objects/player/form_rules.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {
namespace {

enum Orb { Jump, Flip, FlipJump, Hang, HighJump, kOrbCount };
constexpr const char* kOrbNames[kOrbCount] = {name::kJumpOrb, name::kFlipOrb, name::kFlipJumpOrb, name::kHangOrb,
                                              name::kHighJumpOrb};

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
    {name::kCube,
     {speed(-25), flip(name::kAntiCube), flip_with(25, name::kAntiCube), hang(name::kHangToAntiCube), speed(-50)}},
    {name::kAntiCube,
     {speed(25), flip(name::kCube), flip_with(-25, name::kCube), hang(name::kHangToCube), speed(50)}},
    {name::kMiniCube,
     {speed(-45), flip(name::kMiniAntiCube), flip_with(35, name::kMiniAntiCube), hang(name::kHangToMiniAntiCube), speed(-60)}},
    {name::kMiniAntiCube,
     {speed(45), flip(name::kMiniCube), flip_with(-35, name::kMiniCube), hang(name::kHangToMiniCube),
      speed(60)}},
};

// An effect with its names looked up; kNoType where it names nothing.
struct Resolved {
    const Effect& effect;
    TypeId becomes, hang, used_orb;
};

// The effect belongs to the cube type that registered the handler, not to
// whatever the instance has become: applied a second time in one handler it
// sets the same values again instead of flipping back.
void apply(World& w, Id self, Id orb, const Resolved& r) {
    if (r.effect.hang) {
        w.destroy(self);
        if (w.exists(orb)) w.change_type(orb, r.hang);
        return;
    }
    eng::Instance* cube = w.get(self);
    if (!cube) return;
    if (r.effect.sets_speed) cube->set_vspeed(r.effect.vspeed);
    if (r.effect.becomes) w.change_type(self, r.becomes);
    if (w.exists(orb)) w.change_type(orb, r.used_orb);
}

// Each input is tested on its own: holding both applies the effect twice,
// which ends the same as once.
void on_orb(World& w, Id self, Id orb, const Resolved& r) {
    if (w.key_down(eng::Key::Up)) apply(w, self, orb, r);
    if (w.button_down(eng::Button::Left)) apply(w, self, orb, r);
}

} // namespace

void register_orb_handlers(eng::Registry& reg, TypeId cube) {
    const std::string& name = reg.name(cube);
    for (const Cube& c : kCubes) {
        if (name != c.name) continue;
        for (int o = 0; o < kOrbCount; ++o) {
            const Effect& e = c.effect[o];
            const Resolved& r = reg.keep(Resolved{e, e.becomes ? reg.id(e.becomes) : eng::kNoType,
                                                  e.hang ? reg.id(e.hang) : eng::kNoType,
                                                  reg.id(name::kUsedOrb)});
            reg.on_collision(cube, reg.id(kOrbNames[o]), eng::bind<&on_orb>(r));
        }
        return;
    }
    std::fprintf(stderr, "cube orbs: '%s' is not a cube\n", name.c_str());
    std::abort();
}

} // namespace game
