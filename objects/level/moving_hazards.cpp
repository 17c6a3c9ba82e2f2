// Hazards with a will of their own: the green nebula that turns into a
// pacman at a pacman trigger, the two pacmen bouncing between pacman bounds
// and firing a shot left on every release of the action, the square that
// knocks a pacman away, the knocked-off pacman, and the ghost that keeps
// itself white. Of these only the nebula, the shot and the ghost kill; the
// forms' death sets name them.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr const char* kNebula = name::kGreenNebula;
constexpr const char* kRising = "PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD";
constexpr const char* kFalling = "PACMAN_ABAJO";
constexpr const char* kSquare = "O_WESIS_CUADRADO_VER";
constexpr const char* kKnocked = "object293";
// Level markers and the missile, which have no names of their own.
constexpr const char* kTrigger = "PACMAN_ACTIVADOR";
constexpr const char* kBound = "PACMAN_LIMITE";
constexpr const char* kShot = name::kPacmanShot;

constexpr double kPacmanSpeed = 8;
constexpr double kShotSpeed = 50;
constexpr double kKnockedSpeed = 15;

// The pacmen set their whole motion every frame: straight up or down, no
// drift, whatever the level's speed.
void rise(World& w, Id self, Id) { w.at(self).set_motion(90, kPacmanSpeed); }
void fall(World& w, Id self, Id) { w.at(self).set_motion(270, kPacmanSpeed); }

// Every release fires, whether or not a player form is left.
void fire(World& w, Id self, Id, const TypeId& shot) {
    const eng::Instance& me = w.at(self);
    Id s = w.create(shot, me.x(), me.y());
    if (eng::Instance* in = w.get(s)) in->set_motion(kLeft, kShotSpeed);
}

void knock_away(World& w, Id self, Id pacman, const TypeId& knocked) {
    w.change_type(pacman, knocked);
    w.destroy(self);
}

void knocked_step(World& w, Id self, Id) { w.at(self).set_motion(0, kKnockedSpeed); }

// Themes may tint the ghost, but only for the frames in which they fire.
void ghost_step(World& w, Id self, Id) {
    eng::Instance& in = w.at(self);
    in.set_blend(eng::kWhite);
    in.set_alpha(1);
}

} // namespace

GAME_GROUPS(moving_hazards) {
    add_to_group(reg, group::kHazards, {{kNebula, "green nebula"}, {kShot, "pacman shot"}, {name::kGhost, "ghost"}});
}

GAME_FAMILY(moving_hazards) {
    const TypeId nebula = reg.id(kNebula);
    const TypeId rising = reg.id(kRising);
    const TypeId falling = reg.id(kFalling);
    const TypeId square = reg.id(kSquare);
    const TypeId knocked = reg.id(kKnocked);
    const TypeId ghost = reg.id(name::kGhost);
    const TypeId trigger = reg.id(kTrigger);
    const TypeId bound = reg.id(kBound);
    const TypeId shot = reg.id(kShot);

    const eng::Handler become_rising = becomes(reg, kRising);
    const eng::Handler become_falling = becomes(reg, kFalling);
    const eng::Handler fire_shot = eng::bind<&fire>(reg.keep(shot));
    const eng::Handler knock = eng::bind<&knock_away>(reg.keep(knocked));

    reg.define(kNebula);
    scroll_with_level(reg, nebula);
    reg.on_collision(nebula, trigger, become_rising);

    reg.define(kRising);
    reg.on(rising, eng::Ev::Step, &rise);
    reg.on_collision(rising, bound, become_falling);
    reg.define(kFalling);
    reg.on(falling, eng::Ev::Step, &fall);
    reg.on_collision(falling, bound, become_rising);
    for (TypeId p : {rising, falling}) {
        reg.on(p, eng::key_released(eng::Key::Up), fire_shot);
        reg.on(p, eng::mouse_released(eng::Button::Left), fire_shot);
    }

    reg.define(kSquare);
    scroll_with_level(reg, square);
    reg.on_collision(square, rising, knock);
    reg.on_collision(square, falling, knock);

    reg.define(kKnocked);
    reg.on(knocked, eng::Ev::Step, &knocked_step);

    reg.define(name::kGhost);
    scroll_with_level(reg, ghost);
    reg.on(ghost, eng::Ev::Step, &ghost_step);

    // The trigger and the bounds stand where they were placed and are not
    // drawn; the level scrolls the nebula into the trigger.
    reg.define(kTrigger).visible = false;
    reg.define(kBound).visible = false;
    // A shot far left of the room has passed the restart walls and can never
    // meet anything again; dropping it keeps long levels from piling up shots.
    reg.define(kShot);
    reg.on(shot, eng::Ev::EndStep, &form::remove_far_left);
}

} // namespace game
