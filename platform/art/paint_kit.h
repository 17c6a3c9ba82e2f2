// What the art files share: the context of one painting, a few shapes and
// finishes used across them, and each recipe's painter. Only art*.cpp
// include this; everyone else goes through art.h.
#pragma once

#include "platform/art/art.h"

#include <numbers>
#include <string_view>

namespace gfx::kit {

constexpr float kPi = std::numbers::pi_v<float>;
inline float rad(float deg) { return deg * kPi / 180.0f; }

inline const Rgba kWhite{1, 1, 1, 1};
inline const Rgba kInk = hex(0x10131F);

// Shared context of one painting.
struct Ctx {
    Canvas& c;
    const Look& L;
    std::string_view name;
    float w, h, s;      // size and the shorter side
    float cx, cy;
    float t;            // animation phase 0..1
    int frame;
    TextRaster* text;
    Rgba c1, c2, c3;
    Canvas* rim = nullptr;   // the layer the blend leaves alone, if any
};

Sdf tri(float ax, float ay, float bx, float by, float qx, float qy);
// A chevron pointing right, centred at (x, y), `size` tall.
Sdf chevron(float x, float y, float size, float thick, bool left = false);
// An arrow (shaft and head) along angle `deg` (0 right, 90 up on screen).
Sdf arrow(float x, float y, float len, float thick, float deg);
// Glossy body: gradient fill, dark outline, a soft top highlight.
void glossy(Ctx& k, const Sdf& shape, Rgba base, float outline, float top, float bottom);
// The outline that stands out on any background: a dark line just outside
// the shape and a light one just inside it, on the rim layer. `width` is the
// light line's; 0 picks one for the sprite's size.
void edge(Ctx& k, const Sdf& shape, float width = 0, Rgba light = kWhite);
// A soft halo on the rim layer, for the small forms.
void halo(Ctx& k, const Sdf& shape, float radius, Rgba c);
// A coin face: the coin cube's and the menus' coin counters'.
void paint_coin_disc(Ctx& k, float x, float y, float r, Rgba a, Rgba b, bool grey);

// art_pieces.cpp
void paint_block(Ctx& k);
void paint_spike(Ctx& k);
void paint_spiky_ball(Ctx& k);
void paint_saw(Ctx& k);
void paint_goo(Ctx& k);
void paint_pacman(Ctx& k);
void paint_ghost(Ctx& k);
void paint_pellet(Ctx& k);
void paint_square(Ctx& k);

// art_forms.cpp
void paint_cube(Ctx& k);
void paint_saucer(Ctx& k);
void paint_wave(Ctx& k);
void paint_ship(Ctx& k);
void paint_ball(Ctx& k);
void paint_hold(Ctx& k);
void paint_eyes(Ctx& k);
void paint_teleport(Ctx& k);

// art_objects.cpp
void paint_portal(Ctx& k);
void paint_speed_portal(Ctx& k);
void paint_orb(Ctx& k);
void paint_pad(Ctx& k);
void paint_trigger(Ctx& k);
void paint_checkpoint(Ctx& k);
void paint_coin_cube(Ctx& k);

// art_scenery.cpp
void paint_heart(Ctx& k);
void paint_star(Ctx& k);
void paint_arrow(Ctx& k);
void paint_light(Ctx& k);
void paint_flame(Ctx& k);
void paint_dot(Ctx& k);
void paint_shape(Ctx& k);
void paint_note(Ctx& k);
void paint_lane(Ctx& k);
void paint_trail(Ctx& k);

// art_menus.cpp
ButtonText layout_button(const Look& look, std::string_view name, int w, int h, TextRaster* text);
void paint_button(Ctx& k);
void paint_page_arrow(Ctx& k);
void paint_eyes_button(Ctx& k);
void paint_tile(Ctx& k);
void paint_coin(Ctx& k);
void paint_coin_fx(Ctx& k);
void paint_panel(Ctx& k);
void paint_banner(Ctx& k);
void paint_decor(Ctx& k);
void paint_logo(Ctx& k);

}  // namespace gfx::kit
