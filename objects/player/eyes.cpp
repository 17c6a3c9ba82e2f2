// The eyes section: a form with no gravity that moves straight up or down at
// 50 from a press until a release, and stands still otherwise. The one the
// eyes portal makes drifts left with the portal's motion until the stopper,
// a press or a release ends the drift. On-screen buttons stand in for the
// arrows on a touch screen.
#include "objects/player/form_rules.h"

#include <array>

namespace game {
namespace {

constexpr double kEyesSpeed = 50;
constexpr double kUp = 90;
constexpr double kDown = 270;

enum Look { kRest, kLookUp, kLookDown, kLookCount };
using Looks = std::array<eng::SpriteId, kLookCount>;

// A sprite change always restarts the animation.
void show(eng::Instance& in, const Looks& looks, Look look) {
    in.set_sprite(looks[look]);
    in.set_image_index(0);
    in.set_image_speed(1);
}

void go_up(eng::Instance& in, const Looks& looks) {
    in.set_motion(kUp, kEyesSpeed);
    show(in, looks, kLookUp);
}
void go_down(eng::Instance& in, const Looks& looks) {
    in.set_motion(kDown, kEyesSpeed);
    show(in, looks, kLookDown);
}
void halt(eng::Instance& in, const Looks& looks) {
    in.set_motion(0, 0);
    show(in, looks, kRest);
}

// eyes_0001 ----------------------------------------------------------------

// Only a placed eyes form starts at rest; one made by a type change keeps
// whatever motion it came with.
void eyes_create(World& w, Id self, Id) { w.at(self).set_motion(0, 0); }
void eyes_up(World& w, Id self, Id, const Looks& looks) { go_up(w.at(self), looks); }
void eyes_down(World& w, Id self, Id, const Looks& looks) { go_down(w.at(self), looks); }
void eyes_stop(World& w, Id self, Id, const Looks& looks) { halt(w.at(self), looks); }
// Ends a vertical move where it is, without closing the gap; a drift goes on.
void eyes_block(World& w, Id self, Id) { w.at(self).set_vspeed(0); }

// object180 ----------------------------------------------------------------

void diver_press(World& w, Id self, Id, const Looks& looks) {
    eng::Instance& in = w.at(self);
    show(in, looks, kLookDown);
    in.set_motion(kDown, kEyesSpeed);
}
void diver_release(World& w, Id self, Id, const TypeId& eyes) {
    w.at(self).set_motion(kUp, 0);
    w.change_type(self, eyes);
}

// Stopper and buttons --------------------------------------------------------

void stopper_touch(World& w, Id self, Id other) {
    if (eng::Instance* eyes = w.get(other)) eyes->set_motion(0, 0);
    w.destroy(self);
}

// A button moves every eyes_0001, never object180.
struct Button {
    TypeId eyes;
    const Looks& looks;
    void (*move)(eng::Instance&, const Looks&);
};

void button(World& w, Id, Id, const Button& b) {
    w.for_each(b.eyes, [&b](eng::Instance& in) { b.move(in, b.looks); });
}

// The buttons are shown only while an eyes form is in the room, so they
// cover nothing for the rest of the level; they answer presses all the same.
struct EyesForms {
    TypeId eyes, diver;
};

void button_draw(World& w, Id self, Id, const EyesForms& f) {
    if (w.count(f.eyes) + w.count(f.diver) > 0) w.draw_self(self);
}

} // namespace

GAME_GROUPS(eyes) {
    add_to_group(reg, group::kTriggerForms, {{name::kEyes, "eyes"}, {name::kDivingEyes, "diving eyes"}});
}

GAME_FAMILY(eyes) {
    const TypeId shot = reg.id(name::kPacmanShot);
    const std::vector<TypeId> ground{reg.id(name::kCeilingPiece), reg.id(name::kFloorPiece)};
    const Looks& looks =
        reg.keep(Looks{reg.find_sprite("eyes_00"), reg.find_sprite("eyes_01"), reg.find_sprite("eyes_02")});
    const eng::Handler die = form::dies(reg, form::kMagentaDeath);

    const TypeId eyes = reg.id(name::kEyes);
    {
        auto& d = reg.define(name::kEyes);
        if (looks[kRest] != eng::kNoSprite) d.sprite = looks[kRest];
    }
    reg.on(eyes, eng::Ev::Create, &eyes_create);
    reg.on(eyes, eng::key_pressed(eng::Key::Up), eng::bind<&eyes_up>(looks));
    reg.on(eyes, eng::key_pressed(eng::Key::Down), eng::bind<&eyes_down>(looks));
    reg.on(eyes, eng::key_released(eng::Key::Up), eng::bind<&eyes_stop>(looks));
    reg.on(eyes, eng::key_released(eng::Key::Down), eng::bind<&eyes_stop>(looks));
    form::on_each(reg, eyes, ground, &eyes_block);
    form::on_each(reg, eyes, {shot, reg.id(name::kDarkPacman), reg.id(name::kRedSaw),
                              reg.id(name::kBlueNebula), reg.id(name::kPurpleSaw)}, die);
    reg.on_collision(eyes, reg.id(name::kSilentRemover), &form::vanish);

    // object180 passes through the blue nebula, which the form it turns into
    // dies on.
    const TypeId diver = reg.id(name::kDivingEyes);
    {
        auto& d = reg.define(name::kDivingEyes);
        if (looks[kRest] != eng::kNoSprite) d.sprite = looks[kRest];
    }
    const eng::Handler release = eng::bind<&diver_release>(reg.keep(eyes));
    reg.on(diver, eng::key_pressed(eng::Key::Up), eng::bind<&diver_press>(looks));
    reg.on(diver, eng::mouse_pressed(eng::Button::Left), eng::bind<&diver_press>(looks));
    reg.on(diver, eng::key_released(eng::Key::Up), release);
    reg.on(diver, eng::mouse_released(eng::Button::Left), release);
    form::on_each(reg, diver, ground, &form::land);
    form::on_each(reg, diver, {shot, reg.id(name::kDarkPacman), reg.id(name::kRedSaw),
                               reg.id(name::kPurpleSaw)}, die);
    reg.on_collision(diver, reg.id(name::kSilentRemover), &form::vanish);

    // The stopper is a marker in the level, not scenery.
    const TypeId stopper = reg.id("object191");
    reg.define("object191").visible = false;
    reg.on_collision(stopper, eyes, &stopper_touch);

    // The buttons sit over the level.
    const TypeId up = reg.id("eyes_arriba");
    reg.define("eyes_arriba").depth = -100;
    const eng::Handler draw = eng::bind<&button_draw>(reg.keep(EyesForms{eyes, diver}));
    reg.on(up, eng::inst_pressed(eng::Button::Left), eng::bind<&button>(reg.keep(Button{eyes, looks, &go_up})));
    reg.on(up, eng::inst_released(eng::Button::Left), eng::bind<&button>(reg.keep(Button{eyes, looks, &halt})));
    reg.on(up, eng::Ev::Draw, draw);

    const TypeId down = reg.id("eyes_abajo");
    reg.define("eyes_abajo").depth = -100;
    reg.on(down, eng::inst_pressed(eng::Button::Left), eng::bind<&button>(reg.keep(Button{eyes, looks, &go_down})));
    reg.on(down, eng::inst_released(eng::Button::Left), eng::bind<&button>(reg.keep(Button{eyes, looks, &halt})));
    reg.on(down, eng::Ev::Draw, draw);
}

} // namespace game
