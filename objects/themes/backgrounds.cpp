// Background triggers: the eight changers pick background 0's image and the
// random colour trigger draws a new background colour. Each acts on the first
// touch of a trigger form and removes itself, so it fires once per run of the
// room even when two forms reach it in the same frame.
#include "objects/themes/backgrounds.h"

#include "objects/common.h"

namespace game {
namespace {

// The drawn hue stays on red..blue (0..180 of 255); saturation and value are
// fixed, so every colour has the same strength.
constexpr int kMaxHue = 180;
constexpr double kSaturation = 180;
constexpr double kValue = 180;

void change_background(World& w, Id self, Id, const Changer& c) {
    w.background = c.image;
    w.destroy(self);
}

void random_colour(World& w, Id self, Id) {
    // A fresh seed at every touch, taken from the world's own source: the
    // front end seeds that from the clock, and headless runs stay
    // repeatable.
    w.randomize(w.random_u64());
    const auto hue = static_cast<double>(w.irandom(kMaxHue));
    w.at(self).set_var("ccolor", hue);
    w.background_colour = eng::hsv_colour(hue, kSaturation, kValue);
    w.destroy(self);
}

void define_trigger(eng::Registry& reg, const char* name, eng::Handler touch) {
    const TypeId t = reg.id(name);
    reg.define(name).visible = false;
    scroll_with_level(reg, t);
    for (TypeId form : group_of(reg, group::kTriggerForms)) reg.on_collision(t, form, touch);
}

} // namespace

GAME_GROUPS(backgrounds) {
    add_to_group(reg, group::kBackgroundChangers, {{kRandomColour, "random background colour"}});
    for (const Changer& c : kChangers) add_to_group(reg, group::kBackgroundChangers, {{c.name, c.label}});
}

GAME_FAMILY(backgrounds) {
    define_trigger(reg, kRandomColour, &random_colour);
    for (const Changer& c : kChangers) define_trigger(reg, c.name, eng::bind<&change_background>(c));
}

} // namespace game
