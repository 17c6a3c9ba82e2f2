// Level objects you pass through: portals, orbs, pads, triggers, checkpoints, coins.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace gfx::kit {

// Layers go from back to front: a faint inner fill, the glow, the ring with its outline, four
// sparks, then an optional icon. The icon comes last so that neither the tint nor the ring covers
// it.
void paint_portal(Ctx& k) {
    // Bit 0 picks a round portal sized from k.s; otherwise the oval follows width and height
    // separately. At k.s = 50 both compact radii are 20, while k.w = 60 and k.h = 120 give 20.4 by
    // 54.
    bool compact = k.L.p & 1;
    float rx = compact ? k.s * 0.40f : k.w * 0.34f, ry = compact ? k.s * 0.40f : k.h * 0.45f;
    float th = std::max(4.0f, k.w * 0.13f);
    Sdf oval = sdf::ellipse(k.cx, k.cy, rx, ry);
    Sdf ring = sdf::ring(oval, th);
    // The ring straddles the oval's outline, so shrinking the oval by half the ring's thickness
    // makes this tint end at the ring's inner edge. With th = 8 it stops 4 pixels inside the
    // outline.
    k.c.fill(sdf::grow(oval, -th * 0.5f), with_alpha(k.c1, 0.16f));
    k.c.glow(ring, k.w * 0.22f, with_alpha(k.c1, 0.45f));
    k.c.fill(ring, paint::vertical(k.cy - ry, lighten(k.c1, 0.7f), k.cy + ry, darken(k.c1, 0.15f)));
    k.c.stroke(ring, 1.2f, darken(k.c1, 0.6f));
    // Sparks circling the rim.
    for (int i = 0; i < 4; ++i) {
        // i / 4 spaces the sparks a quarter turn apart and k.t turns them together. As the four
        // look alike, the picture repeats whenever k.t grows by 0.25. Scaling cosine by rx and
        // sine by ry keeps them on the rim of an oval as well as a circle.
        float a = 2 * kPi * (float(i) / 4.0f + k.t);
        float sx = k.cx + std::cos(a) * rx, sy = k.cy + std::sin(a) * ry;
        k.c.fill(sdf::circle(sx, sy, th * 0.32f), kWhite);
    }
    // A label that tests false means no icon. Otherwise the look found for it is painted into a
    // square canvas of its own, then drawn shifted by half its side so it sits centred. At k.w =
    // 60 the side is round(33.6) = 34, or 30 when compact.
    if (k.L.label) {
        const Look& target = look_for(k.L.label);
        int iw = int(std::round(k.w * (compact ? 0.5f : 0.56f)));
        Canvas icon = paint_look(target, k.L.label, iw, iw, 0, 1, nullptr);
        k.c.draw(icon, k.cx - float(iw) * 0.5f, k.cy - float(iw) * 0.5f);
    }
}

void paint_speed_portal(Ctx& k) {
    // Out-of-range values still give a usable gate: 0 is drawn as one chevron and 9 as five.
    int n = std::clamp(k.L.p, 1, 5);
    Sdf gate = sdf::rect(k.w * 0.1f, k.h * 0.04f, k.w * 0.9f, k.h * 0.96f, k.w * 0.35f);
    k.c.fill(gate, with_alpha(k.c1, 0.13f));
    k.c.glow(sdf::ring(gate, 3), k.w * 0.18f, with_alpha(k.c1, 0.35f));
    k.c.stroke(gate, 3.0f, lighten(k.c1, 0.3f));
    // Chevrons side by side, like ">>>": more of them, faster.
    float size = std::min(k.w * 0.42f, k.h * 0.2f);
    float thick = std::max(2.0f, k.w * 0.05f);
    float span = size * 0.7f;                        // one chevron's width
    // Chevrons overlap at a fixed pitch until the row would pass 74% of the width, then they
    // squeeze. For k.w = 100 and k.h = 300, size is 42 and span 29.4: three chevrons use 17.64,
    // but five use (74 - 29.4) / 4 = 11.15. The n > 1 test also avoids dividing by zero.
    float dx = n > 1 ? std::min(size * 0.42f, (k.w * 0.74f - span) / float(n - 1)) : 0;
    // Half the total pitch to the left of centre, so the row stays centred for every n.
    float x0 = k.cx - dx * float(n - 1) * 0.5f;
    for (int i = 0; i < n; ++i) {
        Sdf ch = chevron(x0 + dx * float(i), k.cy, size, thick);
        k.c.glow(ch, k.w * 0.08f, with_alpha(k.c1, 0.45f));
        k.c.fill(ch, lighten(k.c1, 0.3f));
    }
    // Small arrows above and below point the same way.
    for (float fy : {0.22f, 0.78f}) {
        Sdf ch = chevron(k.cx, k.h * fy, size * 0.45f, thick * 0.7f);
        k.c.fill(ch, with_alpha(k.c1, 0.6f));
    }
}

// Kind 2 returns early with a flat picture that does not pulse. Every other kind gets the full
// orb, and kind 1 adds a link symbol on top, so an unknown kind looks like a plain orb.
void paint_orb(Ctx& k) {
    int kind = k.L.p;
    float r = k.s * 0.40f;
    Sdf disc = sdf::circle(k.cx, k.cy, r);
    Sdf ring = sdf::ring(disc, k.s * 0.09f);
    if (kind == 2) {   // used: dim and dashed
        k.c.stroke(disc, 2.0f, with_alpha(k.c1, 0.45f));
        k.c.fill(sdf::circle(k.cx, k.cy, r * 0.3f), with_alpha(k.c1, 0.25f));
        return;
    }
    // Rescales the sine from -1..1 to 0..1, so the glow below reaches between 0.13 and 0.16 of
    // k.s. It peaks at k.t = 0.25, is weakest at 0.75 and loops without a jump each time k.t grows
    // by 1.
    float pulse = 0.5f + 0.5f * std::sin(k.t * 2 * kPi);
    // A bright ring with a see-through middle: clearly an orb, not a ball.
    k.c.glow(ring, k.s * (0.13f + 0.03f * pulse), with_alpha(k.c1, 0.55f));
    // 0.045 is half the ring's thickness of 0.09, so this disc ends at the ring's inner edge. At
    // k.s = 100 the ring runs from 35.5 to 44.5. The two outlines below use the same offset;
    // change all of them together.
    k.c.fill(sdf::circle(k.cx, k.cy, r - k.s * 0.045f),
             paint::radial(k.cx, k.cy, r, with_alpha(k.c1, 0.10f), with_alpha(k.c1, 0.40f)));
    k.c.fill(ring, paint::vertical(k.cy - r, lighten(k.c1, 0.5f), k.cy + r, k.c1));
    k.c.stroke(sdf::circle(k.cx, k.cy, r + k.s * 0.045f), 1.2f, with_alpha(darken(k.c1, 0.55f), 0.8f));
    k.c.stroke(sdf::circle(k.cx, k.cy, r - k.s * 0.045f), 1.0f, with_alpha(darken(k.c1, 0.4f), 0.6f));
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.09f), with_alpha(lighten(k.c1, 0.6f), 0.9f));
    k.c.fill(sdf::ellipse(k.cx - r * 0.45f, k.cy - r * 0.62f, r * 0.2f, r * 0.09f), with_alpha(kWhite, 0.9f));
    if (kind == 1) {   // hang orb: a chain link
        // The link centres lie 0.36 r apart and each is 0.6 r tall, so the two overlap and read as
        // joined.
        Sdf l1 = sdf::ring(sdf::ellipse(k.cx, k.cy - r * 0.18f, r * 0.2f, r * 0.3f), r * 0.1f);
        Sdf l2 = sdf::ring(sdf::ellipse(k.cx, k.cy + r * 0.18f, r * 0.2f, r * 0.3f), r * 0.1f);
        k.c.fill(sdf::unite(l1, l2), darken(k.c1, 0.55f));
    }
}

void paint_pad(Ctx& k) {
    int kind = k.L.p;
    // Leaves one pixel row under the pad, so the lower outline is not drawn right on the canvas
    // edge.
    float base = k.h - 1;
    float rx = k.w * 0.42f, ry = k.h * 0.2f;
    // Clipping the ellipse at its own centre line leaves the upper half: a dome with a flat
    // underside.
    Sdf half = sdf::intersect(sdf::ellipse(k.cx, base, rx, ry), sdf::rect(0, 0, k.w, base));
    // Light rising from the pad.
    k.c.fill(sdf::rect(k.cx - rx * 0.8f, k.h * 0.35f, k.cx + rx * 0.8f, base - ry * 0.5f),
             paint::vertical(k.h * 0.35f, with_alpha(k.c1, 0.0f), base, with_alpha(k.c1, 0.35f)));
    k.c.glow(half, k.s * 0.12f, with_alpha(k.c1, 0.55f));
    k.c.fill(half, paint::vertical(base - ry, k.c2, base, k.c1));
    k.c.stroke(half, 1.5f, darken(k.c1, 0.6f));
    float ay = k.h * 0.5f;
    // Smaller y is higher up. Kind 1 stacks two chevrons pointing up, the second 0.12 of the
    // height above the first; kind 2 draws one pointing down; other kinds get no arrow. Their arms
    // are fixed pixel sizes and do not scale with the pad.
    if (kind == 1) {
        for (int i = 0; i < 2; ++i) {
            float y = ay - float(i) * k.h * 0.12f;
            k.c.fill(sdf::unite(sdf::segment(k.cx - 8, y + 5, k.cx, y - 3, 2), sdf::segment(k.cx, y - 3, k.cx + 8, y + 5, 2)), k.c1);
        }
    } else if (kind == 2) {
        k.c.fill(sdf::unite(sdf::segment(k.cx - 8, ay - 4, k.cx, ay + 4, 2), sdf::segment(k.cx, ay + 4, k.cx + 8, ay - 4, 2)), k.c1);
    }
}

namespace {

// Draws the symbol chosen by k.L.p around (x, y), with r as the scale for its coordinates. The
// canvas comes from k, but the position must come from the caller. An unlisted number falls back
// to a small diamond.
void trigger_icon(Ctx& k, float x, float y, float r) {
    int icon = k.L.p;
    Rgba ink = with_alpha(kInk, 0.85f);
    switch (icon) {
    case 1: {   // lightning
        Sdf bolt = sdf::polygon({x + r * 0.15f, y - r * 0.8f, x - r * 0.45f, y + r * 0.1f, x - r * 0.02f, y + r * 0.1f,
                                 x - r * 0.2f, y + r * 0.8f, x + r * 0.45f, y - r * 0.15f, x + r * 0.02f, y - r * 0.15f});
        k.c.fill(bolt, ink);
        break;
    }
    case 2:   // a music note
        k.c.fill(sdf::ellipse(x - r * 0.2f, y + r * 0.35f, r * 0.28f, r * 0.2f), ink);
        k.c.fill(sdf::rect(x + r * 0.02f, y - r * 0.6f, x + r * 0.12f, y + r * 0.35f), ink);
        k.c.fill(sdf::segment(x + r * 0.07f, y - r * 0.6f, x + r * 0.45f, y - r * 0.3f, r * 0.08f), ink);
        break;
    case 3:   // two linked dots
        k.c.fill(sdf::circle(x - r * 0.35f, y, r * 0.2f), ink);
        k.c.fill(sdf::circle(x + r * 0.35f, y, r * 0.2f), ink);
        k.c.fill(sdf::segment(x - r * 0.35f, y, x + r * 0.35f, y, r * 0.05f), ink);
        break;
    case 4: {   // rainbow wheel
        const uint32_t cols[6] = {0xFF4D4D, 0xFFD93D, 0x3DDC84, 0x3DE8FF, 0x3D8BFF, 0xC89BFF};
        for (int i = 0; i < 6; ++i) {
            float a0 = 2 * kPi * float(i) / 6.0f, a1 = 2 * kPi * float(i + 1) / 6.0f;
            // Each wedge is a triangle reaching 1.2 r, cut to a disc of 0.7 r to get a round rim.
            // Its straight outer side comes as close as 1.2 r * cos(30°) = 1.04 r, still outside
            // the disc; a reach under about 0.81 r would leave flat spots.
            Sdf wedge = sdf::polygon({x, y, x + std::cos(a0) * r * 1.2f, y + std::sin(a0) * r * 1.2f,
                                      x + std::cos(a1) * r * 1.2f, y + std::sin(a1) * r * 1.2f});
            k.c.fill(sdf::intersect(wedge, sdf::circle(x, y, r * 0.7f)), hex(cols[i]));
        }
        break;
    }
    case 5:   // a picture
        k.c.stroke(sdf::rect(x - r * 0.5f, y - r * 0.4f, x + r * 0.5f, y + r * 0.4f, 2), 2.0f, ink);
        k.c.fill(tri(x - r * 0.4f, y + r * 0.3f, x - r * 0.05f, y - r * 0.1f, x + r * 0.3f, y + r * 0.3f), ink);
        break;
    case 6:   // stripes
        for (int i = -1; i <= 1; ++i)
            k.c.fill(sdf::segment(x + float(i) * r * 0.4f - r * 0.25f, y + r * 0.4f, x + float(i) * r * 0.4f + r * 0.25f, y - r * 0.4f, r * 0.09f), ink);
        break;
    case 7:   // a paint drop
        // The triangle's base is 0.3 r to each side at height y, where the circle is about 0.32 r
        // to each side, so the corners stay hidden and the drop has a smooth outline.
        k.c.fill(sdf::unite(sdf::circle(x, y + r * 0.15f, r * 0.35f), tri(x - r * 0.3f, y, x, y - r * 0.65f, x + r * 0.3f, y)), ink);
        break;
    case 8: {   // rotate
        // Cutting away the upper right quarter leaves a three-quarter arc, and the arrowhead below
        // fills part of that gap.
        Sdf arc = sdf::cut(sdf::ring(sdf::circle(x, y, r * 0.45f), r * 0.14f), sdf::rect(x, y - r, x + r, y));
        k.c.fill(arc, ink);
        k.c.fill(tri(x + r * 0.2f, y - r * 0.6f, x + r * 0.62f, y - r * 0.45f, x + r * 0.25f, y - r * 0.15f), ink);
        break;
    }
    default:
        k.c.fill(sdf::regular(x, y, r * 0.35f, 4, 0), ink);
        break;
    }
}

}  // namespace

void paint_trigger(Ctx& k) {
    // A faint beam with a gem: visible enough to read, quiet enough not to
    // look like an obstacle.
    k.c.fill(sdf::rect(k.cx - k.w * 0.18f, 0, k.cx + k.w * 0.18f, k.h),
             paint::vertical(0, with_alpha(k.c1, 0.0f), k.cy, with_alpha(k.c1, 0.14f)));
    // The beam is two gradients, one per half. Both have alpha 0.14 at k.cy, so they meet without
    // a visible step; change the two values together.
    k.c.fill(sdf::rect(k.cx - k.w * 0.18f, k.cy, k.cx + k.w * 0.18f, k.h),
             paint::vertical(k.cy, with_alpha(k.c1, 0.14f), k.h, with_alpha(k.c1, 0.0f)));
    float r = std::min(k.w, k.h) * 0.3f;
    Sdf gem = sdf::regular(k.cx, k.cy, r, 4, 0);
    k.c.glow(gem, r * 0.6f, with_alpha(k.c1, 0.45f));
    k.c.fill(gem, paint::vertical(k.cy - r, lighten(k.c1, 0.5f), k.cy + r, k.c1));
    k.c.stroke(gem, 1.5f, darken(k.c1, 0.6f));
    trigger_icon(k, k.cx, k.cy, r * 0.65f);
}

// Kinds 2 and 1 each draw a complete picture and return. Any other value falls through to the
// automatic checkpoint at the end.
void paint_checkpoint(Ctx& k) {
    int kind = k.L.p;
    if (kind == 2) {   // practice checkpoint: a flag planted where the run goes on
        float pole = k.w * 0.28f, top = k.h * 0.08f, foot = k.h * 0.94f;
        float fw = k.w * 0.58f, fh = k.h * 0.42f;
        // The point at 0.78 of the cloth's width, halfway down, cuts a notch into the free edge.
        // At k.w = 100 the corners are at x = 86 and the notch at 73.24.
        Sdf cloth = sdf::polygon({pole, top, pole + fw * 0.5f, top + fh * 0.1f, pole + fw, top + fh * 0.02f,
                                  pole + fw * 0.78f, top + fh * 0.5f, pole + fw, top + fh * 0.98f,
                                  pole + fw * 0.5f, top + fh * 0.88f, pole, top + fh});
        Sdf stick = sdf::segment(pole, top - 1, pole, foot, std::max(1.5f, k.w * 0.04f));
        Sdf base = sdf::ellipse(pole, foot, k.w * 0.16f, k.h * 0.05f);
        k.c.glow(cloth, k.s * 0.16f, with_alpha(k.c1, 0.45f));
        k.c.fill(base, with_alpha(kInk, 0.7f));
        k.c.fill(stick, kWhite);
        k.c.stroke(stick, 1.2f, with_alpha(kInk, 0.8f));
        k.c.fill(cloth, paint::vertical(top, lighten(k.c1, 0.35f), top + fh, darken(k.c1, 0.1f)));
        k.c.stroke(cloth, 1.5f, darken(k.c1, 0.65f));
        k.c.fill(sdf::circle(pole, top - 1, k.w * 0.06f), hex(0xFFE066));
        return;
    }
    if (kind == 1) {   // finish line: a chequered band
        float cell = k.w * 0.25f;
        float x0 = k.cx - cell;
        k.c.glow(sdf::rect(x0, 0, x0 + 2 * cell, k.h), k.w * 0.3f, with_alpha(kWhite, 0.35f));
        // Cells are square, so the number of rows follows the height, and the last row may run
        // past the bottom. With k.w = 40 and k.h = 95 the cell is 10 and ten rows cover 0 to 100.
        // The width must be positive, as a cell of 0 would never reach k.h.
        for (int j = 0; float(j) * cell < k.h; ++j)
            for (int i = 0; i < 2; ++i) {
                bool light = (i + j) % 2 == 0;
                k.c.fill(sdf::rect(x0 + float(i) * cell, float(j) * cell, x0 + float(i + 1) * cell, float(j + 1) * cell),
                         light ? with_alpha(kWhite, 0.9f) : with_alpha(kInk, 0.85f));
            }
        return;
    }
    // Automatic checkpoint: a green beam with a flag gem.
    k.c.fill(sdf::rect(k.cx - k.w * 0.3f, 0, k.cx + k.w * 0.3f, k.h),
             paint::linear(k.cx - k.w * 0.3f, 0, with_alpha(k.c1, 0.0f), k.cx, 0, with_alpha(k.c1, 0.25f)));
    k.c.fill(sdf::rect(k.cx, 0, k.cx + k.w * 0.3f, k.h),
             paint::linear(k.cx, 0, with_alpha(k.c1, 0.25f), k.cx + k.w * 0.3f, 0, with_alpha(k.c1, 0.0f)));
    k.c.fill(sdf::rect(k.cx - 1.5f, 0, k.cx + 1.5f, k.h), with_alpha(lighten(k.c1, 0.6f), 0.8f));
    float r = k.w * 0.3f;
    Sdf gem = sdf::regular(k.cx, k.cy, r, 4, 0);
    k.c.glow(gem, r, with_alpha(k.c1, 0.5f));
    k.c.fill(gem, paint::vertical(k.cy - r, lighten(k.c1, 0.6f), k.cy + r, k.c1));
    k.c.stroke(gem, 1.5f, darken(k.c1, 0.6f));
    k.c.fill(sdf::polygon({k.cx - r * 0.25f, k.cy + r * 0.4f, k.cx - r * 0.25f, k.cy - r * 0.45f, k.cx + r * 0.4f, k.cy - r * 0.2f,
                           k.cx - r * 0.15f, k.cy + r * 0.02f, k.cx - r * 0.15f, k.cy + r * 0.4f}),
             with_alpha(kInk, 0.8f));
}

// Shared coin face for any centre and radius; a colours the top and the glow, b the bottom and the
// rims. The grey flag just drops the glow, so the caller must also pass grey colours.
void paint_coin_disc(Ctx& k, float x, float y, float r, Rgba a, Rgba b, bool grey) {
    Sdf coin = sdf::circle(x, y, r);
    if (!grey) k.c.glow(coin, r * 0.35f, with_alpha(a, 0.45f));
    k.c.fill(coin, paint::vertical(y - r, lighten(a, 0.3f), y + r, b));
    k.c.stroke(coin, std::max(1.5f, r * 0.08f), darken(b, 0.45f));
    k.c.stroke(sdf::circle(x, y, r * 0.74f), std::max(1.2f, r * 0.06f), with_alpha(darken(b, 0.2f), 0.9f));
    k.c.fill(sdf::ellipse(x - r * 0.35f, y - r * 0.42f, r * 0.25f, r * 0.13f), with_alpha(kWhite, 0.7f));
}

void paint_coin_cube(Ctx& k) {
    Sdf box = sdf::rect(k.w * 0.14f, k.h * 0.14f, k.w * 0.86f, k.h * 0.86f, k.s * 0.12f);
    // Swings between -0.08 and 0.08, which keeps the glow's reach between 0.08 and 0.24 of k.s, so
    // it never shrinks to nothing.
    float bob = std::sin(k.t * 2 * kPi) * 0.08f;
    k.c.glow(box, k.s * (0.16f + bob), with_alpha(k.c1, 0.5f));
    glossy(k, box, k.c1, std::max(1.5f, k.s * 0.045f), k.h * 0.14f, k.h * 0.86f);
    paint_coin_disc(k, k.cx, k.cy, k.s * 0.22f, k.c2, k.c1, false);
    // The star's points reach 0.12 of k.s, inside the coin's inner rim at 0.74 * 0.22 = 0.163, so
    // the two do not touch.
    k.c.fill(sdf::star(k.cx, k.cy, k.s * 0.12f, k.s * 0.05f, 5, 0), darken(k.c1, 0.45f));
}

}  // namespace gfx::kit
