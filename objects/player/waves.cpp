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
    {"object25", 270, 90, 13, "S_PLAYER_05", "S_PLAYER_06", 30, false},
    {"object228", 90, 270, 10, "sprite219", "sprite218", 30, true},
    {"object168", 270, 90, 30, "sprite118", "sprite119", 30, false},
    {"object291", 270, 90, 60, "sprite264", "sprite263", 10, false},
};

// The normal restart wall clears both; their names are shared with it.
constexpr const char* kRisingTrail = form::kRisingWaveTrail;
constexpr const char* kFallingTrail = form::kFallingWaveTrail;

// Frame 0, animation speed 1, set again in every held frame. A sprite
// missing from the sheets leaves the wave as it was rather than shapeless.
void show(World& w, Id self, eng::SpriteId s) {
    if (s == eng::kNoSprite) return;
    eng::Instance& in = w.at(self);
    in.set_sprite(s);
    in.set_image_index(0);
    in.set_image_speed(1);
}

template <int K>
void end_step(World& w, Id self, Id) {
    w.at(self).set_motion(kWaves[K].released_direction, kWaves[K].speed);
}

template <int K>
void held(World& w, Id self, Id) {
    static const eng::SpriteId sprite = w.registry().find_sprite(kWaves[K].held_sprite);
    w.at(self).set_motion(kWaves[K].held_direction, kWaves[K].speed);
    show(w, self, sprite);
}

// Only the sprite changes: the end step already gives the released motion.
template <int K>
void released(World& w, Id self, Id) {
    static const eng::SpriteId sprite = w.registry().find_sprite(kWaves[K].released_sprite);
    show(w, self, sprite);
}

// The trail looks only at the left button, so played with the up-arrow key a
// wave leaves the trail of its released state whichever way it moves.
template <int K>
void step(World& w, Id self, Id) {
    static const TypeId rising = T(kRisingTrail);
    static const TypeId falling = T(kFallingTrail);
    const bool rises = w.button_down(eng::Button::Left) != kWaves[K].anti;
    const eng::Instance& in = w.at(self);
    const Id trail = w.create(rises ? rising : falling, in.x(), in.y());
    if (eng::Instance* t = w.get(trail)) t->set_motion(kLeft, kWaves[K].trail_speed);
}

void land(World& w, Id self, Id) { form::land(w, self); }
void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, form::kPurple); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

// Dies, then removes every instance of the twin type: no marker or effect of
// the twin's own.
template <int Twin>
void die_with_twin(World& w, Id self, Id other) {
    static const TypeId twin = T(kWaves[Twin].type);
    die(w, self, other);
    for (Id id : w.instances_of(twin)) w.destroy(id);
}

std::vector<TypeId> ids(eng::Registry& reg, std::initializer_list<const char*> names) {
    std::vector<TypeId> out;
    for (const char* n : names) out.push_back(reg.id(n));
    return out;
}

std::vector<TypeId> without(const std::vector<TypeId>& from, TypeId spared) {
    std::vector<TypeId> out;
    for (TypeId t : from) {
        if (t != spared) out.push_back(t);
    }
    return out;
}

template <int K>
TypeId begin_wave(eng::Registry& reg) {
    const WaveKind& k = kWaves[K];
    // Before its first input a wave shows its released look. The sheets are
    // loaded before the families, so the sprite can be looked up here.
    reg.define(k.type).sprite = reg.find_sprite(k.released_sprite);
    const TypeId t = reg.id(k.type);
    reg.on(t, eng::Ev::EndStep, &end_step<K>);
    reg.on(t, eng::key_held(eng::Key::Up), &held<K>);
    reg.on(t, eng::mouse_held(eng::Button::Left), &held<K>);
    reg.on(t, eng::key_released(eng::Key::Up), &released<K>);
    reg.on(t, eng::mouse_released(eng::Button::Left), &released<K>);
    reg.on(t, eng::Ev::Step, &step<K>);
    reg.on_collision(t, reg.id("death_sufle"), &vanish);
    return t;
}

} // namespace

GAME_FAMILY(waves) {
    const std::vector<TypeId> spikes = ids(reg, {"O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_02"});
    const TypeId floor = reg.id("O_PISO_01");
    const TypeId invisible_floor = reg.id("O_PISO_INVISIBLE");
    // All four pass through O_PICO_05 but the anti-wave, which passes through
    // the pacman shot instead.
    const std::vector<TypeId> most = without(form::standard_death_set(), reg.id("O_PICO_05"));

    // The wave dies on every ground piece and never lands; the three big
    // spikes and the plain floor take every anti-wave with it.
    {
        const TypeId t = begin_wave<kWave>(reg);
        form::on_each(reg, t, most, &die);
        form::on_each(reg, t, form::ground_pieces(), &die);
        form::on_each(reg, t, spikes, &die_with_twin<kAntiWave>);
        reg.on_collision(t, floor, &die_with_twin<kAntiWave>);
    }
    // The anti-wave also takes every wave with it on the small spike, the
    // black blood and the dark pacman.
    {
        const TypeId t = begin_wave<kAntiWave>(reg);
        form::on_each(reg, t,
                      ids(reg, {"O_NEBULUS_VERDE", "O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_PEQUE",
                                 "O_PICO_02", "O_SANGRE_NEGRA", "O_PICO_05", "O_DARK_PACMAN",
                                 "PAFANTASMA_VOLADOR", "object123", "O_NEBULUS_ROJO", "O_NEBULUS_LILA",
                                 "O_NEBULUS_AZUL", "object188"}),
                      &die);
        form::on_each(reg, t, form::ground_pieces(), &die);
        form::on_each(reg, t, spikes, &die_with_twin<kWave>);
        form::on_each(reg, t, ids(reg, {"O_PICO_PEQUE", "O_SANGRE_NEGRA", "O_DARK_PACMAN"}),
                      &die_with_twin<kWave>);
        reg.on_collision(t, floor, &die_with_twin<kWave>);
    }
    // The steep wave lands on the ground but dies on the invisible floor.
    {
        const TypeId t = begin_wave<kSteepWave>(reg);
        form::on_each(reg, t, most, &die);
        form::on_each(reg, t, form::ground_pieces(), &land);
        reg.on_collision(t, invisible_floor, &die);
    }
    // The steepest wave lands on all nineteen ground pieces.
    {
        const TypeId t = begin_wave<kSteepestWave>(reg);
        form::on_each(reg, t, most, &die);
        form::on_each(reg, t, form::ground_pieces(), &land);
    }

    // Shared by all four waves; outside the scroll group, so they keep the
    // speed they were made with.
    form::define_trail(reg, kRisingTrail);
    form::define_trail(reg, kFallingTrail);
}

} // namespace game
