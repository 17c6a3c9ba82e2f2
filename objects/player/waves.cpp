// The four waves move straight up or down at a constant speed, with no
// gravity: the end step sets the released motion for the next frame and a
// held handler replaces it, so a wave moves the held way in exactly the
// frames in which the action is down. The wave and the anti-wave answer the
// same input in opposite directions and can be in play together; on some
// deaths one takes the other with it, so a single death marker is made.
#include "objects/player/form_rules.h"

namespace game {
namespace {

struct WaveKind {
    const char* type;
    double released_direction;  // set in the end step
    double held_direction;      // set while the action is held
    double speed;
    const char* held_sprite;
    const char* released_sprite;
    double trail_speed;
    bool anti;  // the mouse-down trail is the falling one
};

enum : int { kWave, kAntiWave, kSteepWave, kSteepestWave };

constexpr WaveKind kWaves[] = {
    {name::kWave, 270, 90, 13, "S_PLAYER_05", "S_PLAYER_06", 30, false},
    {name::kAntiWave, 90, 270, 10, "sprite219", "sprite218", 30, true},
    {name::kSteepWave, 270, 90, 30, "sprite118", "sprite119", 30, false},
    {name::kSteepestWave, 270, 90, 60, "sprite264", "sprite263", 10, false},
};

// A wave's row with its sprites and trails looked up.
struct Row {
    const WaveKind& kind;
    eng::SpriteId held_sprite, released_sprite;
    TypeId rising_trail, falling_trail;
};

// Frame 0, animation speed 1, set again in every held frame. A sprite
// missing from the sheets leaves the wave as it was rather than shapeless.
void show(World& w, Id self, eng::SpriteId s) {
    if (s == eng::kNoSprite) return;
    eng::Instance& in = w.at(self);
    in.set_sprite(s);
    in.set_image_index(0);
    in.set_image_speed(1);
}

void end_step(World& w, Id self, Id, const WaveKind& k) { w.at(self).set_motion(k.released_direction, k.speed); }

void held(World& w, Id self, Id, const Row& r) {
    w.at(self).set_motion(r.kind.held_direction, r.kind.speed);
    show(w, self, r.held_sprite);
}

// Only the sprite changes: the end step already gives the released motion.
void released(World& w, Id self, Id, const Row& r) { show(w, self, r.released_sprite); }

// The trail looks only at the left button, so played with the up-arrow key a
// wave leaves the trail of its released state whichever way it moves.
void step(World& w, Id self, Id, const Row& r) {
    const bool rises = w.button_down(eng::Button::Left) != r.kind.anti;
    const eng::Instance& in = w.at(self);
    const Id trail = w.create(rises ? r.rising_trail : r.falling_trail, in.x(), in.y());
    if (eng::Instance* t = w.get(trail)) t->set_motion(kLeft, r.kind.trail_speed);
}

// Dies, then removes every instance of the twin type: no marker or effect of
// the twin's own.
struct TwinDeath {
    const form::Dying& dying;
    TypeId twin;
};

void die_with_twin(World& w, Id self, Id other, const TwinDeath& d) {
    form::die(w, self, other, d.dying);
    for (Id id : w.instances_of(d.twin)) w.destroy(id);
}

TypeId begin_wave(eng::Registry& reg, const WaveKind& k) {
    // Before its first input a wave shows its released look. The sheets are
    // loaded before the families, so the sprite can be looked up here.
    reg.define(k.type).sprite = reg.find_sprite(k.released_sprite);
    const TypeId t = reg.id(k.type);
    const Row& row = reg.keep(Row{k, reg.find_sprite(k.held_sprite), reg.find_sprite(k.released_sprite),
                                  reg.id(name::kRisingWaveTrail), reg.id(name::kFallingWaveTrail)});
    reg.on(t, eng::Ev::EndStep, eng::bind<&end_step>(k));
    reg.on(t, eng::key_held(eng::Key::Up), eng::bind<&held>(row));
    reg.on(t, eng::mouse_held(eng::Button::Left), eng::bind<&held>(row));
    reg.on(t, eng::key_released(eng::Key::Up), eng::bind<&released>(row));
    reg.on(t, eng::mouse_released(eng::Button::Left), eng::bind<&released>(row));
    reg.on(t, eng::Ev::Step, eng::bind<&step>(row));
    reg.on_collision(t, reg.id(name::kSilentRemover), &form::vanish);
    return t;
}

} // namespace

GAME_GROUPS(waves) {
    add_to_group(reg, group::kTriggerForms, {{name::kWave, "wave"}, {name::kAntiWave, "anti-wave"},
                                             {name::kSteepWave, "steep wave"}, {name::kSteepestWave, "steepest wave"}});
}

GAME_FAMILY(waves) {
    const std::vector<TypeId> spikes = ids_of(reg, {name::kOddSpike, name::kGiantSpike, name::kSpike});
    const TypeId floor = reg.id(name::kFloor);
    const TypeId invisible_floor = reg.id(name::kInvisibleFloor);
    const std::vector<TypeId>& ground = group_of(reg, group::kGround);
    // All four die on every hazard, but pass through the thin spike; the
    // anti-wave passes through the pacman shot instead.
    const std::vector<TypeId>& hazards = group_of(reg, group::kHazards);
    const std::vector<TypeId> most = without(hazards, {reg.id(name::kThinSpike)});
    const eng::Handler die = form::dies(reg, form::kPurpleDeath);
    const form::Dying& dying = form::dying(reg, form::kPurpleDeath);
    const eng::Handler with_anti_waves =
        eng::bind<&die_with_twin>(reg.keep(TwinDeath{dying, reg.id(name::kAntiWave)}));
    const eng::Handler with_waves = eng::bind<&die_with_twin>(reg.keep(TwinDeath{dying, reg.id(name::kWave)}));

    // The wave dies on every ground piece and never lands; the three big
    // spikes and the plain floor take every anti-wave with it.
    {
        const TypeId t = begin_wave(reg, kWaves[kWave]);
        form::on_each(reg, t, most, die);
        form::on_each(reg, t, ground, die);
        form::on_each(reg, t, spikes, with_anti_waves);
        reg.on_collision(t, floor, with_anti_waves);
    }
    // The anti-wave also takes every wave with it on the small spike, the
    // black blood and the dark pacman.
    {
        const TypeId t = begin_wave(reg, kWaves[kAntiWave]);
        form::on_each(reg, t, without(hazards, {reg.id(name::kPacmanShot)}), die);
        form::on_each(reg, t, ground, die);
        form::on_each(reg, t, spikes, with_waves);
        form::on_each(reg, t, ids_of(reg, {name::kSmallSpike, name::kBlackBlood, name::kDarkPacman}), with_waves);
        reg.on_collision(t, floor, with_waves);
    }
    // The steep wave lands on the ground but dies on the invisible floor.
    {
        const TypeId t = begin_wave(reg, kWaves[kSteepWave]);
        form::on_each(reg, t, most, die);
        form::on_each(reg, t, ground, &form::land);
        reg.on_collision(t, invisible_floor, die);
    }
    // The steepest wave lands on all nineteen ground pieces.
    {
        const TypeId t = begin_wave(reg, kWaves[kSteepestWave]);
        form::on_each(reg, t, most, die);
        form::on_each(reg, t, ground, &form::land);
    }

    // Shared by all four waves; outside the scroll group, so they keep the
    // speed they were made with.
    form::define_trail(reg, name::kRisingWaveTrail);
    form::define_trail(reg, name::kFallingWaveTrail);
}

} // namespace game
