// Level pieces: ground, hazards and the things that chase you.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace gfx::kit {

// One number carries two fields: the low four bits say which sides get a rim (1 top, 2 right, 4
// bottom, 8 left) and the next four pick the pattern. For example 37 is 2 * 16 + 5: pattern 2 with
// rims at top and bottom.
void paint_block(Ctx& k) {
    int sides = k.L.p & 15, pattern = (k.L.p >> 4) & 15;
    Canvas& c = k.c;
    Box all = c.bounds();
    Sdf body = sdf::rect(0, 0, k.w, k.h);
    if (pattern == 8) {   // floor edge: rounded outer corner
        // The rounded rectangle is twice the tile's size, so just its top left corner falls inside
        // the tile. The intersection trims the rest, leaving the other three corners square.
        body = sdf::intersect(sdf::rect(0, 0, k.w * 2, k.h * 2, k.s * 0.45f), sdf::rect(0, 0, k.w, k.h));
    }
    // This alpha also scales the rims and most of the pattern lines below, so a see-through block
    // fades as a whole.
    float alpha = pattern == 7 ? 0.22f : (pattern == 6 ? 0.55f : 1.0f);
    Rgba top = with_alpha(k.c1, alpha), bottom = with_alpha(k.c2, alpha);
    if (pattern == 5) bottom = with_alpha(k.c2, 0.0f);
    if (pattern == 0) {
        // Plain pieces tile into the ground fill: only one with its top rim
        // (the surface) shades down from light, to the even tone that fills
        // the rest, so stacked pieces show no dark line where they join.
        const Rgba fill = mix(k.c1, k.c2, 0.5f);
        bottom = fill;
        if (!(sides & 1)) top = fill;
    }
    c.fill(body, paint::vertical(0, top, k.h, bottom), &all);
    Rgba faint = with_alpha(k.c3, 0.12f * alpha);
    float m = k.s * 0.16f;
    switch (pattern) {
    case 0:   // plain: an inset panel
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    case 1:   // floor: diagonal hatching and a panel
        // Each line climbs from (x, bottom) to (x + k.h, top). Starting at -k.h covers the upper
        // left triangle, which a start at 0 would leave bare.
        for (float x = -k.h; x < k.w; x += k.s * 0.25f)
            c.fill(sdf::segment(x, k.h, x + k.h, 0, 1.1f), with_alpha(k.c3, 0.08f));
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    case 2:   // big platform: rivets
        for (float fx : {0.22f, 0.78f})
            for (float fy : {0.22f, 0.78f}) {
                // The smaller white dot sits one pixel up and left of the rivet, which makes it
                // look lit from that corner.
                c.fill(sdf::circle(k.w * fx, k.h * fy, k.s * 0.06f), with_alpha(k.c3, 0.35f));
                c.fill(sdf::circle(k.w * fx - 1, k.h * fy - 1, k.s * 0.03f), with_alpha(kWhite, 0.6f));
            }
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    case 3:   // medium platform: bricks
        c.fill(sdf::rect(0, k.h * 0.5f - 1, k.w, k.h * 0.5f + 1), faint);
        c.fill(sdf::rect(k.w * 0.5f - 1, 0, k.w * 0.5f + 1, k.h * 0.5f), faint);
        c.fill(sdf::rect(k.w * 0.25f - 1, k.h * 0.5f, k.w * 0.25f + 1, k.h), faint);
        c.fill(sdf::rect(k.w * 0.75f - 1, k.h * 0.5f, k.w * 0.75f + 1, k.h), faint);
        break;
    case 4:   // small platform: a centre diamond
        c.fill(sdf::regular(k.cx, k.cy, k.s * 0.18f, 4, 0), with_alpha(k.c3, 0.25f));
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    // Both cases share the dashes, 6 pixels drawn and 6 left open, and differ through alpha: the
    // dashes come out at about 0.49 for pattern 6 and 0.25 for pattern 7. The return skips the
    // rims, so side bits have no effect here.
    case 6:   // illusion: a dashed outline
    case 7:   // invisible floor: barely there
        for (float x = 4; x < k.w; x += 12) {
            c.fill(sdf::rect(x, 2, x + 6, 4), with_alpha(kWhite, 0.7f * alpha + 0.1f));
            c.fill(sdf::rect(x, k.h - 4, x + 6, k.h - 2), with_alpha(kWhite, 0.7f * alpha + 0.1f));
        }
        for (float y = 4; y < k.h; y += 12) {
            c.fill(sdf::rect(2, y, 4, y + 6), with_alpha(kWhite, 0.7f * alpha + 0.1f));
            c.fill(sdf::rect(k.w - 4, y, k.w - 2, y + 6), with_alpha(kWhite, 0.7f * alpha + 0.1f));
        }
        return;
    default:
        break;
    }
    // Rims on the outer sides: a dark band with a light line inside it.
    const float band = std::max(2.0f, k.s * 0.06f);
    Rgba edge = with_alpha(k.c3, alpha), shine = with_alpha(kWhite, 0.85f * alpha);
    if (sides & 1) {
        c.fill(sdf::rect(0, 0, k.w, band), edge);
        c.fill(sdf::rect(0, band, k.w, band + 2), shine);
    }
    if (sides & 4) {
        c.fill(sdf::rect(0, k.h - band, k.w, k.h), edge);
        c.fill(sdf::rect(0, k.h - band - 2, k.w, k.h - band), with_alpha(k.c3, 0.35f * alpha));
    }
    if (sides & 8) {
        c.fill(sdf::rect(0, 0, band, k.h), edge);
        // With a top rim present the light line starts below its dark band, so it does not cut
        // across it.
        c.fill(sdf::rect(band, (sides & 1) ? band : 0, band + 1.5f, k.h), with_alpha(kWhite, 0.5f * alpha));
    }
    if (sides & 2) {
        c.fill(sdf::rect(k.w - band, 0, k.w, k.h), edge);
        c.fill(sdf::rect(k.w - band - 1.5f, 0, k.w - band, k.h), with_alpha(k.c3, 0.3f * alpha));
    }
    // The straight bands above cannot follow the rounded corner, so this pattern also gets an
    // outline along the body itself.
    if (pattern == 8) c.stroke(body, band, edge);
}

namespace {

// Builds spike i of n standing on the bottom edge; hanging spikes are flipped by the caller. Each
// takes an equal slot less 4% at both sides, which leaves a gap between neighbours. hf scales the
// height: with k.h = 40, a value of 1 puts the tip at y = 2 and 0.5 puts it at 21. n must be at
// least 1.
Sdf spike_shape(const Ctx& k, int i, int n, float hf, bool jagged) {
    float bw = k.w / float(n);
    float x0 = bw * float(i) + bw * 0.04f, x1 = bw * float(i + 1) - bw * 0.04f;
    float tip = k.h - (k.h - 2) * hf;
    if (!jagged) return tri(x0, k.h, (x0 + x1) * 0.5f, tip, x1, k.h);
    // Notched edges: a crooked, broken-glass spike.
    float mx = (x0 + x1) * 0.5f;
    std::vector<float> v{x0, k.h};
    const int steps = 4;
    for (int s = 1; s < steps; ++s) {
        float f = float(s) / steps;
        float x = x0 + (mx - x0) * f, y = k.h + (tip - k.h) * f;
        // Odd steps push the left edge 5 pixels inward and the even one 2 outward. The right edge
        // uses other offsets, so the two sides do not mirror each other. These are pixels and do
        // not scale with the spike.
        v.insert(v.end(), {x + (s % 2 ? 5.0f : -2.0f), y});
    }
    v.insert(v.end(), {mx + 3, tip});
    // Counting down walks the right edge from the tip back to the floor, so the points run once
    // round the outline. Counting up would make the polygon cross itself.
    for (int s = steps - 1; s >= 1; --s) {
        float f = float(s) / steps;
        float x = x1 + (mx - x1) * f, y = k.h + (tip - k.h) * f;
        v.insert(v.end(), {x + (s % 2 ? 2.0f : -5.0f), y});
    }
    v.insert(v.end(), {x1, k.h});
    return sdf::polygon(std::move(v));
}

}  // namespace

void paint_spike(Ctx& k) {
    // The low three bits hold the count, with 0 treated as 1; then come flags 8, 16 and 32. So 43
    // = 32 + 8 + 3 means three hanging, jagged spikes in the light style.
    int n = std::max(1, k.L.p & 7);
    bool hanging = k.L.p & 8, dark = k.L.p & 16, jagged = k.L.p & 32;
    float hf = k.L.f;
    Sdf all;
    for (int i = 0; i < n; ++i) {
        Sdf s = spike_shape(k, i, n, hf, jagged);
        // An empty shape tests false, so the first spike starts the union. As n is at least 1, the
        // result is not empty afterwards. One joined shape gives the row a single glow and
        // outline.
        all = all ? sdf::unite(all, s) : s;
    }
    if (hanging) all = sdf::flip_y(all, k.h);
    float line = std::max(1.5f, k.s * 0.035f);
    k.c.glow(all, k.s * 0.10f, with_alpha(dark ? k.c1 : k.c2, 0.30f));
    if (dark) {
        k.c.fill(all, paint::vertical(0, lighten(k.c2, 0.12f), k.h, k.c2));
        k.c.stroke(all, line, k.c1);
    } else {
        // The flip moves the tips to the bottom, so the gradient's ends swap as well and the light
        // end stays at the tips.
        float tip = hanging ? k.h : 0, base = hanging ? 0 : k.h;
        k.c.fill(all, paint::vertical(tip, lighten(k.c2, 0.45f), base, darken(k.c2, 0.35f)));
        // The lit left face of each spike.
        for (int i = 0; i < n; ++i) {
            float bw = k.w / float(n);
            float x0 = bw * float(i) + bw * 0.04f, x1 = bw * float(i + 1) - bw * 0.04f;
            // Repeats the slot and tip arithmetic of spike_shape; change both together or the
            // faces slide off their spikes. Each face needs its own flip when hanging, since it is
            // built apart from the joined shape.
            float ty = k.h - (k.h - 2) * hf;
            Sdf face = tri(x0 + bw * 0.12f, k.h - 2, (x0 + x1) * 0.5f, ty + (k.h - ty) * 0.18f, (x0 + x1) * 0.5f, k.h - 2);
            if (hanging) face = sdf::flip_y(face, k.h);
            // A straight-sided face would not fit a notched edge, so jagged spikes go without.
            if (!jagged) k.c.fill(face, with_alpha(kWhite, 0.18f));
        }
        k.c.stroke(all, line, k.c1);
        k.c.stroke(sdf::grow(all, -line * 1.6f), 1.0f, with_alpha(k.c3, 0.35f));
    }
    edge(k, all);
}

void paint_spiky_ball(Ctx& k) {
    // In degrees. Twelve spikes repeat every 30 degrees, which is how far k.t turns the ball as it
    // goes from 0 to 1, so the motion loops without a jump. Each frame adds 7 more.
    float rot = k.t * 360.0f / 12.0f + float(k.frame) * 7.0f;
    Sdf spikes = sdf::star(k.cx, k.cy, k.s * 0.47f, k.s * 0.30f, 12, rot);
    // Matches the star's inner radius, so the core just reaches the valleys between the spikes.
    Sdf core = sdf::circle(k.cx, k.cy, k.s * 0.30f);
    k.c.glow(spikes, k.s * 0.12f, with_alpha(k.c1, 0.45f));
    k.c.fill(spikes, paint::radial(k.cx, k.cy, k.s * 0.47f, k.c2, darken(k.c1, 0.2f)));
    k.c.stroke(spikes, 1.5f, darken(k.c1, 0.6f));
    k.c.fill(core, paint::radial(k.cx - k.s * 0.08f, k.cy - k.s * 0.08f, k.s * 0.32f, lighten(k.c1, 0.6f), k.c1));
    edge(k, spikes);
    // Angry eyes: this thing hurts.
    for (float side : {-1.0f, 1.0f}) {
        float ex = k.cx + side * k.s * 0.11f, ey = k.cy + k.s * 0.02f;
        k.c.fill(sdf::circle(ex, ey, k.s * 0.07f), kWhite);
        k.c.fill(sdf::circle(ex, ey + 1, k.s * 0.035f), kInk);
        k.c.fill(sdf::segment(ex - side * k.s * 0.09f, ey - k.s * 0.11f, ex + side * k.s * 0.04f, ey - k.s * 0.06f, 1.6f), kInk);
    }
}

void paint_saw(Ctx& k) {
    float rot = float(k.frame) * 11.0f + k.t * 30.0f;
    Sdf teeth = sdf::star(k.cx, k.cy, k.s * 0.48f, k.s * 0.38f, 14, rot);
    k.c.glow(teeth, k.s * 0.10f, with_alpha(k.c2, 0.35f));
    k.c.fill(teeth, paint::radial(k.cx, k.cy, k.s * 0.48f, k.c1, lighten(k.c2, 0.5f)));
    k.c.stroke(teeth, 1.5f, darken(k.c2, 0.5f));
    Sdf disc = sdf::circle(k.cx, k.cy, k.s * 0.34f);
    k.c.fill(disc, paint::vertical(k.cy - k.s * 0.34f, lighten(k.c2, 0.2f), k.cy + k.s * 0.34f, darken(k.c2, 0.3f)));
    for (int i = 0; i < 3; ++i) {
        // Uses the same rot as the teeth, so the holes turn with the blade. They reach from 0.13
        // to 0.25 of k.s, clear of both the hub at 0.08 and the disc's edge at 0.34.
        float a = rad(rot + 120.0f * float(i));
        k.c.fill(sdf::circle(k.cx + std::cos(a) * k.s * 0.19f, k.cy + std::sin(a) * k.s * 0.19f, k.s * 0.06f), k.c3);
    }
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.08f), k.c1);
    k.c.stroke(disc, 1.5f, k.c3);
    edge(k, teeth);
}

void paint_goo(Ctx& k) {
    // A glossy black pool with a red sheen and a few bubbles: it stains the
    // floor and it hurts.
    float base = k.h - 1;
    Sdf pool = sdf::intersect(sdf::ellipse(k.cx, base, k.w * 0.47f, k.h * 0.26f), sdf::rect(0, 0, k.w, base));
    // The bumps are joined to the pool before painting, so the outline runs round one silhouette
    // instead of crossing where they meet. The bubbles stay a separate shape because they float
    // above it.
    Sdf blob = sdf::unite(pool, sdf::circle(k.w * 0.34f, base - k.h * 0.22f, k.s * 0.09f));
    blob = sdf::unite(blob, sdf::circle(k.w * 0.60f, base - k.h * 0.26f, k.s * 0.11f));
    Sdf bubbles = sdf::unite(sdf::circle(k.w * 0.46f, base - k.h * 0.42f, k.s * 0.05f),
                             sdf::circle(k.w * 0.72f, base - k.h * 0.44f, k.s * 0.035f));
    k.c.glow(blob, k.s * 0.14f, with_alpha(k.c2, 0.45f));
    k.c.fill(blob, paint::vertical(base - k.h * 0.35f, lighten(k.c1, 0.12f), base, k.c1));
    k.c.stroke(blob, 2.0f, with_alpha(k.c2, 0.95f));
    k.c.fill(bubbles, with_alpha(k.c1, 0.95f));
    k.c.stroke(bubbles, 1.5f, with_alpha(k.c2, 0.9f));
    edge(k, sdf::unite(blob, bubbles));
    // The highlights come after the fills and the edge so that nothing covers them.
    k.c.fill(sdf::ellipse(k.w * 0.40f, base - k.h * 0.14f, k.w * 0.14f, k.h * 0.03f), with_alpha(kWhite, 0.45f));
    k.c.fill(sdf::circle(k.w * 0.58f, base - k.h * 0.30f, k.s * 0.025f), with_alpha(kWhite, 0.6f));
}

// Value 1 adds a glow and a glint in the eye, 2 faces right with crossed eyes, and others face
// left without those extras. dir mirrors both the mouth and the eye.
void paint_pacman(Ctx& k) {
    int p = k.L.p;
    bool right = p == 2;
    float r = k.s * 0.42f;
    // Half the mouth's angle in degrees, swinging between 18 and 42. It must stay below 90, where
    // the tangent used for my breaks down.
    float open = 30.0f + 12.0f * std::sin(k.t * 2 * kPi);
    float dir = right ? 1.0f : -1.0f;
    // The cutting triangle has to end beyond the circle, or a sliver of body would remain in front
    // of the mouth. At 1.6 r it does; with the mouth at 30 degrees my is about 0.92 r.
    float mx = k.cx + dir * r * 1.6f;
    float my = r * 1.6f * std::tan(rad(open));
    Sdf mouth = sdf::polygon({k.cx, k.cy, mx, k.cy - my, mx, k.cy + my});
    Sdf body = sdf::cut(sdf::circle(k.cx, k.cy, r), mouth);
    if (p == 1) k.c.glow(body, k.s * 0.1f, with_alpha(k.c2, 0.4f));
    k.c.fill(body, paint::radial(k.cx - r * 0.3f, k.cy - r * 0.4f, r * 1.5f, lighten(k.c1, 0.35f), darken(k.c1, 0.15f)));
    k.c.stroke(body, 1.8f, k.c3);
    edge(k, body);
    float ex = k.cx - dir * r * 0.05f, ey = k.cy - r * 0.5f;
    if (right) {   // knocked out: crossed eyes
        k.c.fill(sdf::segment(ex - 4, ey - 4, ex + 4, ey + 4, 1.6f), k.c2);
        k.c.fill(sdf::segment(ex - 4, ey + 4, ex + 4, ey - 4, 1.6f), k.c2);
    } else {
        k.c.fill(sdf::circle(ex, ey, r * 0.14f), k.c2);
        if (p == 1) k.c.fill(sdf::circle(ex, ey, r * 0.07f), lighten(k.c2, 0.6f));
    }
}

void paint_ghost(Ctx& k) {
    float r = k.s * 0.38f;
    float top = k.cy - r * 0.35f;
    Sdf head = sdf::circle(k.cx, top, r);
    // Starts at the head's centre with the same half-width r, so the sides run on from the circle
    // without a step.
    Sdf skirt = sdf::rect(k.cx - r, top, k.cx + r, k.h * 0.88f);
    Sdf body = sdf::unite(head, skirt);
    float wave = float(k.frame % 2) * r * 0.25f;
    for (int i = 0; i < 4; ++i) {
        // Notches sit at -0.75, -0.25, 0.25 and 0.75 r from the centre. Odd frames shift them all
        // by 0.25 * 0.3 = 0.075 r, which makes the hem ripple between two poses.
        float bx = k.cx - r + r * 0.5f * (float(i) + 0.5f) + wave * 0.3f;
        body = sdf::cut(body, sdf::circle(bx, k.h * 0.90f, r * 0.2f));
    }
    k.c.glow(body, k.s * 0.1f, with_alpha(kWhite, 0.35f));
    k.c.fill(body, paint::vertical(0, k.c1, k.h, lighten(hex(0xB8C0E0), 0.3f)));
    k.c.stroke(body, 1.5f, with_alpha(k.c2, 0.6f));
    edge(k, body);
    for (float side : {-1.0f, 1.0f}) {
        float ex = k.cx + side * r * 0.4f, ey = top;
        k.c.fill(sdf::ellipse(ex, ey, r * 0.2f, r * 0.28f), k.c2);
        k.c.fill(sdf::circle(ex - r * 0.08f, ey - r * 0.08f, r * 0.07f), kWhite);
    }
}

void paint_pellet(Ctx& k) {
    // Insetting both ends by half the height leaves room for the round caps. The width should
    // exceed the height; when they are equal the ends meet and the body is a dot.
    Sdf body = sdf::segment(k.h * 0.5f, k.cy, k.w - k.h * 0.5f, k.cy, k.h * 0.32f);
    k.c.glow(body, k.h * 0.4f, with_alpha(k.c1, 0.6f));
    k.c.fill(body, paint::linear(0, 0, k.c2, k.w, 0, k.c1));
    k.c.fill(sdf::circle(k.h * 0.55f, k.cy, k.h * 0.2f), kWhite);
    // The third argument grows with the pellet but not below 1.5: a height of 20 gives 2.4, while
    // 10 stays at 1.5.
    edge(k, body, std::max(1.5f, k.h * 0.12f));
}

void paint_square(Ctx& k) {
    Sdf sq = sdf::rect(k.w * 0.12f, k.h * 0.12f, k.w * 0.88f, k.h * 0.88f, k.s * 0.1f);
    k.c.glow(sq, k.s * 0.12f, with_alpha(k.c1, 0.4f));
    k.c.fill(sq, with_alpha(k.c1, 0.25f));
    k.c.stroke(sq, k.s * 0.07f, k.c1);
    k.c.stroke(sdf::grow(sq, -k.s * 0.14f), 2.0f, with_alpha(k.c2, 0.8f));
    edge(k, sq);
}

}  // namespace gfx::kit
