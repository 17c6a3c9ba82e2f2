// The eyes section: a form with no gravity that moves straight up or down at
// 50 from a press until a release, and stands still otherwise. The one the
// eyes portal makes drifts left with the portal's motion until the stopper,
// a press or a release ends the drift. On-screen buttons stand in for the
// arrows on a touch screen.
#include "objects/player/form_rules.h"

namespace game {
namespace {

constexpr double kEyesSpeed = 50;
constexpr double kUp = 90;
constexpr double kDown = 270;
constexpr int32_t kMagenta = 16711935;  // red 255, blue 255

enum Look { kRest, kLookUp, kLookDown };

// A sprite change always restarts the animation.
void show(World& w, eng::Instance& in, Look look) {
    static const eng::SpriteId sprites[] = {
        w.registry().find_sprite("eyes_00"),
        w.registry().find_sprite("eyes_01"),
        w.registry().find_sprite("eyes_02"),
    };
    in.set_sprite(sprites[look]);
    in.set_image_index(0);
    in.set_image_speed(1);
}

void go_up(World& w, eng::Instance& in) {
    in.set_motion(kUp, kEyesSpeed);
    show(w, in, kLookUp);
}
void go_down(World& w, eng::Instance& in) {
    in.set_motion(kDown, kEyesSpeed);
    show(w, in, kLookDown);
}
void halt(World& w, eng::Instance& in) {
    in.set_motion(0, 0);
    show(w, in, kRest);
}

// eyes_0001 ----------------------------------------------------------------

// Only a placed eyes form starts at rest; one made by a type change keeps
// whatever motion it came with.
void eyes_create(World& w, Id self, Id) { w.at(self).set_motion(0, 0); }
void eyes_up(World& w, Id self, Id) { go_up(w, w.at(self)); }
void eyes_down(World& w, Id self, Id) { go_down(w, w.at(self)); }
void eyes_stop(World& w, Id self, Id) { halt(w, w.at(self)); }
// Ends a vertical move where it is, without closing the gap; a drift goes on.
void eyes_block(World& w, Id self, Id) { w.at(self).set_vspeed(0); }

void die(World& w, Id self, Id) { form::die(w, self, eng::Effect::Large, kMagenta); }
void vanish(World& w, Id self, Id) { form::vanish(w, self); }

// object180 ----------------------------------------------------------------

void diver_press(World& w, Id self, Id) {
    eng::Instance& in = w.at(self);
    show(w, in, kLookDown);
    in.set_motion(kDown, kEyesSpeed);
}
void diver_release(World& w, Id self, Id) {
    static const TypeId eyes = T("eyes_0001");
    w.at(self).set_motion(kUp, 0);
    w.change_type(self, eyes);
}
void diver_land(World& w, Id self, Id) { form::land(w, self); }

// Stopper and buttons --------------------------------------------------------

void stopper_touch(World& w, Id self, Id other) {
    if (eng::Instance* eyes = w.get(other)) eyes->set_motion(0, 0);
    w.destroy(self);
}

// The buttons move every eyes_0001, never object180.
template <void (*Fn)(World&, eng::Instance&)>
void button(World& w, Id, Id) {
    static const TypeId eyes = T("eyes_0001");
    w.for_each(eyes, [&w](eng::Instance& in) { Fn(w, in); });
}

} // namespace

GAME_FAMILY(eyes) {
    const TypeId shot = reg.id(form::kPacmanShot);
    const std::vector<TypeId> ground{reg.id("O_PON_ARRIBA"), reg.id("O_PON_ABAJO")};

    const TypeId eyes = reg.id("eyes_0001");
    {
        auto& d = reg.define("eyes_0001");
        if (eng::SpriteId s = reg.find_sprite("eyes_00"); s != eng::kNoSprite) d.sprite = s;
    }
    reg.on(eyes, eng::Ev::Create, &eyes_create);
    reg.on(eyes, eng::key_pressed(eng::Key::Up), &eyes_up);
    reg.on(eyes, eng::key_pressed(eng::Key::Down), &eyes_down);
    reg.on(eyes, eng::key_released(eng::Key::Up), &eyes_stop);
    reg.on(eyes, eng::key_released(eng::Key::Down), &eyes_stop);
    form::on_each(reg, eyes, ground, &eyes_block);
    form::on_each(reg, eyes, {shot, reg.id("O_DARK_PACMAN"), reg.id("object123"),
                              reg.id("O_NEBULUS_AZUL"), reg.id("object188")}, &die);
    reg.on_collision(eyes, reg.id("death_sufle"), &vanish);

    // object180 passes through O_NEBULUS_AZUL, which the form it turns into
    // dies on.
    const TypeId diver = reg.id("object180");
    {
        auto& d = reg.define("object180");
        if (eng::SpriteId s = reg.find_sprite("eyes_00"); s != eng::kNoSprite) d.sprite = s;
    }
    reg.on(diver, eng::key_pressed(eng::Key::Up), &diver_press);
    reg.on(diver, eng::mouse_pressed(eng::Button::Left), &diver_press);
    reg.on(diver, eng::key_released(eng::Key::Up), &diver_release);
    reg.on(diver, eng::mouse_released(eng::Button::Left), &diver_release);
    form::on_each(reg, diver, ground, &diver_land);
    form::on_each(reg, diver, {shot, reg.id("O_DARK_PACMAN"), reg.id("object123"),
                               reg.id("object188")}, &die);
    reg.on_collision(diver, reg.id("death_sufle"), &vanish);

    // The stopper is a marker in the level, not scenery.
    const TypeId stopper = reg.id("object191");
    reg.define("object191").visible = false;
    reg.on_collision(stopper, eyes, &stopper_touch);

    // The buttons sit over the level.
    const TypeId up = reg.id("eyes_arriba");
    reg.define("eyes_arriba").depth = -100;
    reg.on(up, eng::inst_pressed(eng::Button::Left), &button<go_up>);
    reg.on(up, eng::inst_released(eng::Button::Left), &button<halt>);

    const TypeId down = reg.id("eyes_abajo");
    reg.define("eyes_abajo").depth = -100;
    reg.on(down, eng::inst_pressed(eng::Button::Left), &button<go_down>);
    reg.on(down, eng::inst_released(eng::Button::Left), &button<halt>);
}

} // namespace game
