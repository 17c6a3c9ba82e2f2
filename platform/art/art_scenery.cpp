// Scenery.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace gfx::kit {

// Layers go down back to front, because each call composites over what is already there. The glow
// has full coverage inside the shape as well as a halo outside, so it must come before the fill or
// it would tint the body.
void paint_heart(Ctx& k) {
    Sdf h = sdf::heart(k.cx, k.cy, k.s * 0.86f);
    k.c.glow(h, k.s * 0.1f, with_alpha(k.c1, 0.35f));
    k.c.fill(h, paint::vertical(0, lighten(k.c1, 0.3f), k.h, darken(k.c1, 0.15f)));
    k.c.stroke(h, std::max(1.5f, k.s * 0.035f), darken(k.c1, 0.6f));
    k.c.fill(sdf::ellipse(k.cx - k.s * 0.18f, k.cy - k.s * 0.16f, k.s * 0.08f, k.s * 0.05f), with_alpha(kWhite, 0.7f));
}

void paint_star(Ctx& k) {
    // The outline reaches 0.46 above its centre but only about 0.37 below, so the centre moves
    // down by 0.03 to nearly even out the margins.
    Sdf st = sdf::star(k.cx, k.cy + k.s * 0.03f, k.s * 0.46f, k.s * 0.2f, 5, 0);
    k.c.glow(st, k.s * 0.12f, with_alpha(k.c1, 0.4f));
    k.c.fill(st, paint::vertical(0, lighten(k.c1, 0.4f), k.h, darken(k.c1, 0.1f)));
    k.c.stroke(st, std::max(1.5f, k.s * 0.03f), darken(k.c1, 0.55f));
}

void paint_arrow(Ctx& k) {
    // The points scale with width and height separately, so the arrow stretches with a non-square
    // canvas, while glow and outline thickness follow k.s.
    Sdf a = sdf::polygon({k.w * 0.06f, k.h * 0.36f, k.w * 0.56f, k.h * 0.36f, k.w * 0.56f, k.h * 0.14f, k.w * 0.96f, k.h * 0.5f,
                          k.w * 0.56f, k.h * 0.86f, k.w * 0.56f, k.h * 0.64f, k.w * 0.06f, k.h * 0.64f});
    k.c.glow(a, k.s * 0.1f, with_alpha(k.c1, 0.3f));
    k.c.fill(a, paint::vertical(0, lighten(k.c1, 0.3f), k.h, darken(k.c1, 0.15f)));
    k.c.stroke(a, std::max(1.5f, k.s * 0.035f), darken(k.c1, 0.6f));
}

void paint_light(Ctx& k) {
    // Runs between 0.7 and 1.0, once per unit of k.t. It scales only the gradient, which has
    // reached zero alpha by the disc's edge, so no hard rim shows.
    float pulse = 0.85f + 0.15f * std::sin(k.t * 2 * kPi);
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.5f),
             paint::radial(k.cx, k.cy, k.s * 0.5f * pulse, with_alpha(lighten(k.c1, 0.5f), 0.95f), with_alpha(k.c1, 0.0f)));
}

void paint_flame(Ctx& k) {
    // Cycles through 0, 0.04 and 0.08 of the canvas height, lifting the tips over three successive
    // frames.
    float flick = float(k.frame % 3) * 0.04f;
    // hgt is a fraction of the canvas height but wd is in pixels. With hgt 0.62 and the largest
    // flick, the tip sits at 0.74 - 0.62 - 0.08 = 0.04 of the height.
    auto tongue = [&](float x, float hgt, float wd) {
        return sdf::unite(sdf::circle(x, k.h * 0.74f, wd),
                          tri(x - wd, k.h * 0.74f, x + wd * 0.2f, k.h * (0.74f - hgt - flick), x + wd, k.h * 0.74f));
    };
    // Joined into one shape so the translucent glow is laid down once and does not build up where
    // tongues overlap.
    Sdf outer = sdf::unite(tongue(k.cx, 0.62f, k.s * 0.24f), sdf::unite(tongue(k.cx - k.s * 0.2f, 0.38f, k.s * 0.14f),
                                                                       tongue(k.cx + k.s * 0.2f, 0.44f, k.s * 0.14f)));
    k.c.glow(outer, k.s * 0.14f, with_alpha(hex(0xFF8A1F), 0.45f));
    k.c.fill(outer, paint::vertical(k.h * 0.1f, hex(0xFF5A1F), k.h * 0.95f, hex(0xFFC83D)));
    k.c.fill(tongue(k.cx, 0.36f, k.s * 0.13f), paint::vertical(k.h * 0.3f, k.c1, k.h * 0.9f, kWhite));
}

void paint_dot(Ctx& k) {
    Sdf d = sdf::circle(k.cx, k.cy, k.s * 0.12f);
    k.c.glow(d, k.s * 0.25f, with_alpha(k.c1, 0.5f));
    k.c.fill(d, k.c1);
}

void paint_shape(Ctx& k) {
    int kind = k.L.p;
    float line = std::max(2.0f, k.s * 0.06f);
    Sdf s;
    switch (kind) {
    case 0: s = sdf::regular(k.cx, k.cy + k.s * 0.03f, k.s * 0.42f, 5, 0); break;
    case 1: s = sdf::regular(k.cx, k.cy + k.s * 0.08f, k.s * 0.44f, 3, 0); break;
    case 2:
        // These squares are already bands, so this case paints them and returns; the shared code
        // below would outline both sides of each band.
        s = sdf::unite(sdf::ring(sdf::rect(k.w * 0.08f, k.h * 0.08f, k.w * 0.92f, k.h * 0.92f, 3), line),
                       sdf::ring(sdf::rect(k.w * 0.3f, k.h * 0.3f, k.w * 0.7f, k.h * 0.7f, 2), line));
        k.c.glow(s, k.s * 0.1f, with_alpha(k.c1, 0.3f));
        k.c.fill(s, k.c1);
        return;
    case 3: s = sdf::regular(k.cx, k.cy, k.s * 0.45f, 4, 0); break;
    default: {   // a stack of little blocks
        const float q = k.s * 0.5f;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // The 2 pixel inset leaves gaps between blocks: with k.s = 64, q is 32 and the
                // columns span 2..30 and 34..62.
                Sdf b = sdf::rect(float(i) * q + 2, float(j) * q + 2, float(i + 1) * q - 2, float(j + 1) * q - 2, 3);
                k.c.fill(b, paint::vertical(float(j) * q, k.c1, float(j + 1) * q, k.c2));
                k.c.stroke(b, 2.0f, k.c3);
            }
        return;
    }
    }
    // Glowing the ring instead of the solid shape keeps full-strength light on the outline, so it
    // can fade inwards too.
    k.c.glow(sdf::ring(s, line), k.s * 0.12f, with_alpha(k.c1, 0.3f));
    k.c.fill(s, with_alpha(k.c1, 0.12f));
    k.c.stroke(s, line, k.c1);
}

void paint_note(Ctx& k) {
    float r = k.s * 0.36f;
    Sdf gem = sdf::circle(k.cx, k.cy, r);
    k.c.glow(gem, r * 0.5f, with_alpha(k.c2, 0.5f));
    // The far rim lies about 1.42 r from the shifted highlight, just past the gradient's 1.4 r, so
    // the colour reaches k.c2 there.
    k.c.fill(gem, paint::radial(k.cx - r * 0.3f, k.cy - r * 0.3f, r * 1.4f, kWhite, k.c2));
    k.c.stroke(gem, std::max(2.0f, r * 0.14f), darken(k.c2, 0.4f));
    k.c.fill(sdf::star(k.cx, k.cy, r * 0.45f, r * 0.18f, 4, 0), with_alpha(kWhite, 0.9f));
}

void paint_lane(Ctx& k) {
    // Only the lowest bit matters here; it shrinks the disc, adds the glow and swaps the dark
    // centre for a white one.
    bool pressed = k.L.p & 1;
    float r = k.s * (pressed ? 0.38f : 0.42f);
    Sdf disc = sdf::circle(k.cx, k.cy, r);
    if (pressed) k.c.glow(disc, k.s * 0.12f, with_alpha(k.c1, 0.7f));
    k.c.fill(disc, pressed ? paint::radial(k.cx, k.cy, r, kWhite, k.c1)
                           : paint::radial(k.cx, k.cy, r, hex(0x1A1D2E), darken(k.c1, 0.6f)));
    k.c.stroke(disc, std::max(3.0f, r * 0.18f), k.c1);
    k.c.stroke(sdf::circle(k.cx, k.cy, r * 0.55f), 2.0f, with_alpha(pressed ? kWhite : k.c1, 0.6f));
}

void paint_trail(Ctx& k) {
    int kind = k.L.p;
    float r = k.s * (kind == 2 ? 0.18f : 0.22f);
    Sdf s = kind == 0 ? sdf::box(k.cx, k.cy, r, r, r * 0.3f) : sdf::circle(k.cx, k.cy, r);
    k.c.glow(s, r * 1.1f, with_alpha(k.c1, 0.35f));
    k.c.fill(s, with_alpha(lighten(k.c1, 0.3f), 0.6f));
}

}  // namespace gfx::kit
