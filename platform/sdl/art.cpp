/*
 * Paints the game's pictures from shapes, with no image files. paint_look makes a canvas, packs it
 * into a Ctx with the size, animation phase and colours of a Look, and a switch on look.art hands
 * that to one painter. Painters lay shapes over each other, so the order of calls is the order of
 * layers: usually glow, then fill, then outline and details. L.p selects the variant, as bits in
 * some painters and as a plain number in others. Portals and the logo call paint_look again for a
 * smaller picture inside their own, and text goes through draw_label.
 */
#include "platform/sdl/art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace gfx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
inline float rad(float deg) { return deg * kPi / 180.0f; }

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = hex(0x10131F);

// Shared context of one painting.
struct Ctx {
    // The canvas and the look are references and the name is a view, so a Ctx is good only while
    // the paint_look call that built it runs. The fields are filled by position there and in
    // paint_coin_fx: a field added or moved here has to be changed in both.
    Canvas& c;
    const Look& L;
    std::string_view name;
    // Most lengths are shares of s, so a picture keeps its proportions at other sizes. Thin lines
    // often have a floor in pixels as well, so that they stay visible when the picture is small.
    float w, h, s;      // size and the shorter side
    float cx, cy;
    // Frame divided by frame count, so four frames give 0, 0.25, 0.5 and 0.75. It doesn't reach 1,
    // which lets a motion that comes full circle at 1 repeat without showing the same picture
    // twice. A single-frame picture has 0.
    float t;            // animation phase 0..1
    int frame;
    // May be null, as it is for the icons inside portals and the logo's cube; draw_label then
    // draws nothing.
    TextRaster* text;
    Rgba c1, c2, c3;
};

Sdf tri(float ax, float ay, float bx, float by, float qx, float qy) {
    return sdf::polygon({ax, ay, bx, by, qx, qy});
}

// A chevron pointing right, centred at (x, y), `size` tall.
Sdf chevron(float x, float y, float size, float thick, bool left = false) {
    // The sign of d mirrors the shape about x. A size of 20 gives hw 7: facing right, the arms run
    // from (x - 7, y - 10) to the point at (x + 7, y) and back to (x - 7, y + 10).
    float d = left ? -1.0f : 1.0f;
    float hw = size * 0.35f;
    return sdf::unite(sdf::segment(x - d * hw, y - size * 0.5f, x + d * hw, y, thick),
                      sdf::segment(x + d * hw, y, x - d * hw, y + size * 0.5f, thick));
}

// An arrow (shaft and head) along angle `deg` (0 right, 90 up on screen).
Sdf arrow(float x, float y, float len, float thick, float deg) {
    float a = rad(deg);
    // y grows downwards on the canvas, so the sine is negated: 90 degrees gives (0, -1), which is
    // up. (px, py) is the same direction turned a quarter and spreads the two back corners of the
    // head.
    float dx = std::cos(a), dy = -std::sin(a);
    float hx = x + dx * len * 0.5f, hy = y + dy * len * 0.5f;
    float tx = x - dx * len * 0.5f, ty = y - dy * len * 0.5f;
    float px = -dy, py = dx;
    float head = len * 0.42f;
    // The shaft stops half a head length short of the tip, which is inside the head, so the two
    // overlap and unite without a gap.
    Sdf shaft = sdf::segment(tx, ty, hx - dx * head * 0.5f, hy - dy * head * 0.5f, thick * 0.5f);
    Sdf tip = sdf::polygon({hx, hy, hx - dx * head + px * head * 0.6f, hy - dy * head + py * head * 0.6f,
                            hx - dx * head - px * head * 0.6f, hy - dy * head - py * head * 0.6f});
    return sdf::unite(shaft, tip);
}

// Glossy body: gradient fill, dark outline, a soft top highlight.
void glossy(Ctx& k, const Sdf& shape, Rgba base, float outline, float top, float bottom) {
    // top and bottom are the y positions of the light and the dark end of the gradient.
    // Upside-down bodies such as the ship pass them swapped, so the light turns over with the
    // shape. An outline of 0 leaves the stroke out.
    k.c.fill(shape, paint::vertical(top, lighten(base, 0.35f), bottom, darken(base, 0.25f)));
    if (outline > 0) k.c.stroke(shape, outline, darken(base, 0.75f));
}

// ---------------------------------------------------------------------------
// Level pieces

void paint_block(Ctx& k) {
    // The low four bits say which sides get a rim (1 top, 2 right, 4 bottom, 8 left) and the next
    // four choose the pattern. For example 0x35 is sides 5, so top and bottom, with pattern 3, the
    // bricks.
    int sides = k.L.p & 15, pattern = (k.L.p >> 4) & 15;
    Canvas& c = k.c;
    Box all = c.bounds();
    Sdf body = sdf::rect(0, 0, k.w, k.h);
    if (pattern == 8) {   // floor edge: rounded outer corner
        // The rounded rectangle is twice the tile's width and height, so only its top left corner
        // lies within the tile. Cutting it to the tile rounds that corner and leaves the other
        // three square.
        body = sdf::intersect(sdf::rect(0, 0, k.w * 2, k.h * 2, k.s * 0.45f), sdf::rect(0, 0, k.w, k.h));
    }
    float alpha = pattern == 7 ? 0.22f : (pattern == 6 ? 0.55f : 1.0f);
    Rgba top = with_alpha(k.c1, alpha), bottom = with_alpha(k.c2, alpha);
    // Pattern 5 fades out towards the bottom. It has no case in the switch below, so it gets no
    // inner decoration, only its rims.
    if (pattern == 5) bottom = with_alpha(k.c2, 0.0f);
    c.fill(body, paint::vertical(0, top, k.h, bottom), &all);
    Rgba faint = with_alpha(k.c3, 0.12f * alpha);
    float m = k.s * 0.16f;
    // Patterns 6 and 7 return from inside the switch, so their side bits have no effect. The
    // others, unknown ones included, go on to the rims.
    switch (pattern) {
    case 0:   // plain: an inset panel
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    case 1:   // floor: diagonal hatching and a panel
        // Each stripe climbs from the bottom edge at x to the top edge at x + k.h. Starting at
        // -k.h brings in the stripes that enter through the left side; starting at 0 would leave
        // the upper left corner bare.
        for (float x = -k.h; x < k.w; x += k.s * 0.25f)
            c.fill(sdf::segment(x, k.h, x + k.h, 0, 1.1f), with_alpha(k.c3, 0.08f));
        c.stroke(sdf::rect(m, m, k.w - m, k.h - m, 3), 1.5f, faint);
        break;
    case 2:   // big platform: rivets
        for (float fx : {0.22f, 0.78f})
            for (float fy : {0.22f, 0.78f}) {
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
    case 6:   // illusion: a dashed outline
    case 7:   // invisible floor: barely there
        // Dashes are 6 pixels long and start every 12, whatever the tile's size. Their opacity
        // follows alpha but keeps a base of 0.1: about 0.49 for pattern 6 and 0.25 for pattern 7,
        // so the outline shows better than the body in pattern 7.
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
        // With a top rim present the light line starts below its band, so that it doesn't cut
        // through the dark corner.
        c.fill(sdf::rect(band, (sides & 1) ? band : 0, band + 1.5f, k.h), with_alpha(kWhite, 0.5f * alpha));
    }
    if (sides & 2) {
        c.fill(sdf::rect(k.w - band, 0, k.w, k.h), edge);
        c.fill(sdf::rect(k.w - band - 1.5f, 0, k.w - band, k.h), with_alpha(k.c3, 0.3f * alpha));
    }
    // The straight bands above can't follow the rounded corner, so this pattern is outlined along
    // its own body.
    if (pattern == 8) c.stroke(body, band, edge);
}

Sdf spike_shape(const Ctx& k, int i, int n, float hf, bool jagged) {
    // The width is shared out in n equal slots, and each spike leaves 4% of its slot free on both
    // sides. hf is the height as a share of the picture: with k.h 64, 0.5 puts the tip at 64 - 62
    // * 0.5 = 33, and 1 puts it at 2.
    float bw = k.w / float(n);
    float x0 = bw * float(i) + bw * 0.04f, x1 = bw * float(i + 1) - bw * 0.04f;
    float tip = k.h - (k.h - 2) * hf;
    if (!jagged) return tri(x0, k.h, (x0 + x1) * 0.5f, tip, x1, k.h);
    // Notched edges: a crooked, broken-glass spike.
    float mx = (x0 + x1) * 0.5f;
    // The outline is one list of points that has to go round in order: up the left edge, over the
    // tip, down the right edge. The sideways offsets are fixed pixels that alternate, +5, -2, +5
    // on the way up and +2, -5, +2 on the way down, so they weigh more on narrow spikes.
    std::vector<float> v{x0, k.h};
    const int steps = 4;
    for (int s = 1; s < steps; ++s) {
        float f = float(s) / steps;
        float x = x0 + (mx - x0) * f, y = k.h + (tip - k.h) * f;
        v.insert(v.end(), {x + (s % 2 ? 5.0f : -2.0f), y});
    }
    v.insert(v.end(), {mx + 3, tip});
    for (int s = steps - 1; s >= 1; --s) {
        float f = float(s) / steps;
        float x = x1 + (mx - x1) * f, y = k.h + (tip - k.h) * f;
        v.insert(v.end(), {x + (s % 2 ? 2.0f : -5.0f), y});
    }
    v.insert(v.end(), {x1, k.h});
    return sdf::polygon(std::move(v));
}

void paint_spike(Ctx& k) {
    // The low three bits count the spikes, with 0 taken as 1; 8 hangs them from the top, 16 picks
    // the dark look and 32 the jagged outline. For example 43 is 32 + 8 + 3: three jagged spikes,
    // hanging. L.f is their height as a share of the picture.
    int n = std::max(1, k.L.p & 7);
    bool hanging = k.L.p & 8, dark = k.L.p & 16, jagged = k.L.p & 32;
    float hf = k.L.f;
    Sdf all;
    for (int i = 0; i < n; ++i) {
        Sdf s = spike_shape(k, i, n, hf, jagged);
        // The union starts out empty, so the first spike is taken as it is and only later ones are
        // united with it. One joined shape means one glow and one outline for the whole row.
        all = all ? sdf::unite(all, s) : s;
    }
    // spike_shape only builds standing spikes; the finished row is turned over here in one go.
    // Anything placed by its own coordinates afterwards, such as the gradient and the lit faces,
    // has to allow for hanging itself.
    if (hanging) all = sdf::flip_y(all, k.h);
    float line = std::max(1.5f, k.s * 0.035f);
    k.c.glow(all, k.s * 0.10f, with_alpha(dark ? k.c1 : k.c2, 0.30f));
    if (dark) {
        k.c.fill(all, paint::vertical(0, lighten(k.c2, 0.12f), k.h, k.c2));
        k.c.stroke(all, line, k.c1);
    } else {
        // The gradient ends change places for hanging spikes, so that the light end stays at the
        // tips.
        float tip = hanging ? k.h : 0, base = hanging ? 0 : k.h;
        k.c.fill(all, paint::vertical(tip, lighten(k.c2, 0.45f), base, darken(k.c2, 0.35f)));
        // The lit left face of each spike.
        for (int i = 0; i < n; ++i) {
            // The slot and tip sums repeat those of spike_shape and have to stay in step with
            // them, or the highlight slides off its spike.
            float bw = k.w / float(n);
            float x0 = bw * float(i) + bw * 0.04f, x1 = bw * float(i + 1) - bw * 0.04f;
            float ty = k.h - (k.h - 2) * hf;
            Sdf face = tri(x0 + bw * 0.12f, k.h - 2, (x0 + x1) * 0.5f, ty + (k.h - ty) * 0.18f, (x0 + x1) * 0.5f, k.h - 2);
            if (hanging) face = sdf::flip_y(face, k.h);
            // The lit face has straight sides and wouldn't follow the notched edge, so jagged
            // spikes go without it.
            if (!jagged) k.c.fill(face, with_alpha(kWhite, 0.18f));
        }
        k.c.stroke(all, line, k.c1);
        k.c.stroke(sdf::grow(all, -line * 1.6f), 1.0f, with_alpha(k.c3, 0.35f));
    }
}

void paint_spiky_ball(Ctx& k) {
    // In degrees. The phase adds up to 30, the spacing of twelve spikes, and the frame number adds
    // 7 for each frame: frame 2 of 4 gives 15 + 14 = 29.
    float rot = k.t * 360.0f / 12.0f + float(k.frame) * 7.0f;
    Sdf spikes = sdf::star(k.cx, k.cy, k.s * 0.47f, k.s * 0.30f, 12, rot);
    Sdf core = sdf::circle(k.cx, k.cy, k.s * 0.30f);
    k.c.glow(spikes, k.s * 0.12f, with_alpha(k.c1, 0.45f));
    k.c.fill(spikes, paint::radial(k.cx, k.cy, k.s * 0.47f, k.c2, darken(k.c1, 0.2f)));
    k.c.stroke(spikes, 1.5f, darken(k.c1, 0.6f));
    // The gradient's centre sits up and to the left of the core's, which puts the bright spot off
    // centre and makes the flat circle look round.
    k.c.fill(core, paint::radial(k.cx - k.s * 0.08f, k.cy - k.s * 0.08f, k.s * 0.32f, lighten(k.c1, 0.6f), k.c1));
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
        // The holes use the same angle as the teeth, 120 degrees apart, so disc and teeth turn as
        // one piece. A separate angle here would make the holes slip against the rim.
        float a = rad(rot + 120.0f * float(i));
        k.c.fill(sdf::circle(k.cx + std::cos(a) * k.s * 0.19f, k.cy + std::sin(a) * k.s * 0.19f, k.s * 0.06f), k.c3);
    }
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.08f), k.c1);
    k.c.stroke(disc, 1.5f, k.c3);
}

void paint_goo(Ctx& k) {
    // A glossy black pool with a red sheen and a few bubbles: it stains the
    // floor and it hurts.
    float base = k.h - 1;
    // The ellipse is centred on the floor line and the rectangle keeps only what lies above it, so
    // the pool has a flat underside.
    Sdf pool = sdf::intersect(sdf::ellipse(k.cx, base, k.w * 0.47f, k.h * 0.26f), sdf::rect(0, 0, k.w, base));
    Sdf blob = sdf::unite(pool, sdf::circle(k.w * 0.34f, base - k.h * 0.22f, k.s * 0.09f));
    // The lumps are joined to the pool before anything is painted, so glow and outline run round
    // the whole and no line shows where they meet. The bubbles stay a shape of their own, with
    // their own outline.
    blob = sdf::unite(blob, sdf::circle(k.w * 0.60f, base - k.h * 0.26f, k.s * 0.11f));
    Sdf bubbles = sdf::unite(sdf::circle(k.w * 0.46f, base - k.h * 0.42f, k.s * 0.05f),
                             sdf::circle(k.w * 0.72f, base - k.h * 0.44f, k.s * 0.035f));
    k.c.glow(blob, k.s * 0.14f, with_alpha(k.c2, 0.45f));
    k.c.fill(blob, paint::vertical(base - k.h * 0.35f, lighten(k.c1, 0.12f), base, k.c1));
    k.c.stroke(blob, 2.0f, with_alpha(k.c2, 0.95f));
    k.c.fill(bubbles, with_alpha(k.c1, 0.95f));
    k.c.stroke(bubbles, 1.5f, with_alpha(k.c2, 0.9f));
    k.c.fill(sdf::ellipse(k.w * 0.40f, base - k.h * 0.14f, k.w * 0.14f, k.h * 0.03f), with_alpha(kWhite, 0.45f));
    k.c.fill(sdf::circle(k.w * 0.58f, base - k.h * 0.30f, k.s * 0.025f), with_alpha(kWhite, 0.6f));
}

void paint_pacman(Ctx& k) {
    // 1 is the variant with a glow and a glint in the eye, 2 faces right with crossed eyes, and
    // other values give the plain one, facing left.
    int p = k.L.p;
    bool right = p == 2;
    float r = k.s * 0.42f;
    // Half the angle of the mouth, swinging between 18 and 42 degrees once per loop.
    float open = 30.0f + 12.0f * std::sin(k.t * 2 * kPi);
    float dir = right ? 1.0f : -1.0f;
    float mx = k.cx + dir * r * 1.6f;
    // The mouth is a triangle from the centre to 1.6 radii out, and the tangent gives its half
    // height there. It has to reach beyond the circle, or the cut would leave a sliver of rim in
    // front of the mouth.
    float my = r * 1.6f * std::tan(rad(open));
    Sdf mouth = sdf::polygon({k.cx, k.cy, mx, k.cy - my, mx, k.cy + my});
    Sdf body = sdf::cut(sdf::circle(k.cx, k.cy, r), mouth);
    if (p == 1) k.c.glow(body, k.s * 0.1f, with_alpha(k.c2, 0.4f));
    k.c.fill(body, paint::radial(k.cx - r * 0.3f, k.cy - r * 0.4f, r * 1.5f, lighten(k.c1, 0.35f), darken(k.c1, 0.15f)));
    k.c.stroke(body, 1.8f, k.c3);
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
    Sdf skirt = sdf::rect(k.cx - r, top, k.cx + r, k.h * 0.88f);
    Sdf body = sdf::unite(head, skirt);
    // Odd frames shift the cuts in the hem sideways by 0.075 of the radius, which makes the skirt
    // sway between two positions.
    float wave = float(k.frame % 2) * r * 0.25f;
    for (int i = 0; i < 4; ++i) {
        float bx = k.cx - r + r * 0.5f * (float(i) + 0.5f) + wave * 0.3f;
        // Four circles are cut from the lower edge, centred at -0.75, -0.25, 0.25 and 0.75 radii
        // from the middle. They are cut before glow, fill and outline so that all three follow the
        // scallops.
        body = sdf::cut(body, sdf::circle(bx, k.h * 0.90f, r * 0.2f));
    }
    k.c.glow(body, k.s * 0.1f, with_alpha(kWhite, 0.35f));
    k.c.fill(body, paint::vertical(0, k.c1, k.h, lighten(hex(0xB8C0E0), 0.3f)));
    k.c.stroke(body, 1.5f, with_alpha(k.c2, 0.6f));
    for (float side : {-1.0f, 1.0f}) {
        float ex = k.cx + side * r * 0.4f, ey = top;
        k.c.fill(sdf::ellipse(ex, ey, r * 0.2f, r * 0.28f), k.c2);
        k.c.fill(sdf::circle(ex - r * 0.08f, ey - r * 0.08f, r * 0.07f), kWhite);
    }
}

void paint_pellet(Ctx& k) {
    // A capsule along the width. Its ends are set in by half the height, more than its radius of
    // 0.32, so the round ends stay inside the picture; this expects a picture wider than it is
    // tall.
    Sdf body = sdf::segment(k.h * 0.5f, k.cy, k.w - k.h * 0.5f, k.cy, k.h * 0.32f);
    k.c.glow(body, k.h * 0.4f, with_alpha(k.c1, 0.6f));
    k.c.fill(body, paint::linear(0, 0, k.c2, k.w, 0, k.c1));
    k.c.fill(sdf::circle(k.h * 0.55f, k.cy, k.h * 0.2f), kWhite);
}

void paint_square(Ctx& k) {
    Sdf sq = sdf::rect(k.w * 0.12f, k.h * 0.12f, k.w * 0.88f, k.h * 0.88f, k.s * 0.1f);
    k.c.glow(sq, k.s * 0.12f, with_alpha(k.c1, 0.4f));
    k.c.fill(sq, with_alpha(k.c1, 0.25f));
    k.c.stroke(sq, k.s * 0.07f, k.c1);
    k.c.stroke(sdf::grow(sq, -k.s * 0.14f), 2.0f, with_alpha(k.c2, 0.8f));
}

// ---------------------------------------------------------------------------
// Player forms

void cube_face(Ctx& k, float x0, float y0, float size, bool upside, bool mini, Rgba inner) {
    float m = size * 0.2f;
    Sdf in = sdf::rect(x0 + m, y0 + m, x0 + size - m, y0 + size - m, size * 0.05f);
    k.c.fill(in, paint::vertical(y0 + m, lighten(inner, 0.25f), y0 + size - m, inner));
    k.c.stroke(in, std::max(1.2f, size * 0.03f), with_alpha(kInk, 0.75f));
    // Mirrors a height about the middle of the face. With y0 0 and size 50 the mouth at 31 moves
    // to 19, and the eyes move down in the same way. The inner square is symmetrical and needs no
    // mirroring.
    auto fy = [&](float y) { return upside ? (2 * y0 + size - y) : y; };
    float er = size * (mini ? 0.07f : 0.065f);
    for (float side : {-1.0f, 1.0f}) {
        float ex = x0 + size * 0.5f + side * size * 0.15f;
        float ey = fy(y0 + size * 0.42f);
        k.c.fill(sdf::rect(ex - er, ey - er * 1.3f, ex + er, ey + er * 1.3f, er * 0.4f), kInk);
        // Mini cubes leave out the glint and the mouth and get slightly larger eyes instead, since
        // small details would blur together.
        if (!mini) k.c.fill(sdf::circle(ex - er * 0.35f, ey - er * 0.6f * (upside ? -1 : 1), er * 0.35f), kWhite);
    }
    if (!mini) {
        float my = fy(y0 + size * 0.62f);
        k.c.fill(sdf::rect(x0 + size * 0.36f, my - size * 0.025f, x0 + size * 0.64f, my + size * 0.025f, 1), kInk);
    }
}

void paint_cube(Ctx& k) {
    // Bit 1 is upside down, 2 hanging from a ring, 4 mini. The mini bit changes only the face: the
    // cube itself always fills the canvas it is given.
    bool upside = k.L.p & 1, hang = k.L.p & 2, mini = k.L.p & 4;
    float inset = hang ? k.s * 0.17f : 0.0f;
    if (hang) {
        Sdf ring = sdf::ring(sdf::circle(k.cx, k.cy, k.s * 0.44f), k.s * 0.07f);
        k.c.glow(ring, k.s * 0.08f, with_alpha(k.c2, 0.5f));
        k.c.fill(ring, k.c2);
        // The hook the cube hangs by.
        k.c.fill(sdf::segment(k.cx, upside ? k.h - inset : inset, k.cx, upside ? k.h - 2 : 2, k.s * 0.04f), k.c2);
    }
    // Hanging cubes shrink to make room for the ring. With k.s 60 the inset is 10.2 and the cube
    // 60 - 20.4 - 2 = 37.6 pixels; without the ring it is 58.
    float size = k.s - 2 * inset - 2;
    float x0 = (k.w - size) * 0.5f, y0 = (k.h - size) * 0.5f;
    Sdf outer = sdf::rect(x0, y0, x0 + size, y0 + size, size * 0.1f);
    k.c.glow(outer, k.s * 0.06f, with_alpha(k.c1, 0.35f));
    glossy(k, outer, k.c1, std::max(1.5f, size * 0.05f), y0, y0 + size);
    Rgba inner = hang ? lighten(k.c1, 0.5f) : k.c2;
    cube_face(k, x0, y0, size, upside, mini, inner);
    if (upside) {   // a small notch on top says "falls up"
        float ny = y0 + size * 0.08f;
        k.c.fill(tri(k.cx - size * 0.08f, ny + size * 0.06f, k.cx, ny - size * 0.02f, k.cx + size * 0.08f, ny + size * 0.06f),
                 with_alpha(kInk, 0.7f));
    }
}

void paint_saucer(Ctx& k) {
    bool upside = k.L.p & 1;
    // Turns a shape over for the upside-down form. It works on shapes only, so heights given to
    // gradients, to the glint and to the lamps each pick their own value from upside.
    auto F = [&](Sdf s) { return upside ? sdf::flip_y(s, k.h) : s; };
    // The dome is an ellipse cut off at 0.52 of the height. The disc is painted later and covers
    // the cut edge.
    Sdf dome = F(sdf::intersect(sdf::ellipse(k.cx, k.h * 0.46f, k.w * 0.24f, k.h * 0.28f), sdf::rect(0, 0, k.w, k.h * 0.52f)));
    Sdf disc = F(sdf::ellipse(k.cx, k.h * 0.60f, k.w * 0.47f, k.h * 0.17f));
    Sdf rim = F(sdf::ellipse(k.cx, k.h * 0.66f, k.w * 0.34f, k.h * 0.10f));
    k.c.glow(disc, k.s * 0.08f, with_alpha(k.c1, 0.4f));
    k.c.fill(dome, paint::vertical(upside ? k.h : 0, with_alpha(k.c2, 0.95f), k.h * 0.5f, with_alpha(lighten(k.c1, 0.4f), 0.9f)));
    k.c.stroke(dome, 1.5f, darken(k.c1, 0.7f));
    float gx = k.cx - k.w * 0.08f, gy = upside ? k.h - k.h * 0.34f : k.h * 0.34f;
    k.c.fill(sdf::ellipse(gx, gy, k.w * 0.05f, k.h * 0.07f), with_alpha(kWhite, 0.8f));
    glossy(k, disc, k.c1, std::max(1.5f, k.s * 0.045f), upside ? k.h * 0.8f : k.h * 0.43f, upside ? k.h * 0.43f : k.h * 0.8f);
    k.c.fill(rim, with_alpha(darken(k.c1, 0.45f), 0.8f));
    for (int i = -1; i <= 1; ++i) {
        float lx = k.cx + float(i) * k.w * 0.24f;
        float ly = upside ? k.h - k.h * 0.60f : k.h * 0.60f;
        k.c.fill(sdf::circle(lx, ly, k.s * 0.045f), i == 0 ? kWhite : lighten(k.c2, 0.5f));
    }
}

void paint_wave(Ctx& k) {
    bool down = k.L.p & 1;
    // Bit 4 wins over bit 2 when both are set. For example 3 is a 60 degree slope pointing down,
    // and 4 is 72 degrees pointing up.
    float slope = (k.L.p & 4) ? 72.0f : ((k.L.p & 2) ? 60.0f : 45.0f);
    float a = rad(down ? -slope : slope);
    float dx = std::cos(a), dy = -std::sin(a);
    float px = -dy, py = dx;
    float len = k.s * 0.46f;
    float tipx = k.cx + dx * len, tipy = k.cy + dy * len;
    // The back point lies on the axis, 0.62 lengths behind the centre, and the wing tips stand to
    // either side of it. The outline returns to the axis only 0.3 lengths behind the centre, which
    // makes the notch between the wings.
    float bx = k.cx - dx * len * 0.62f, by = k.cy - dy * len * 0.62f;
    float wing = k.s * 0.27f;
    // An arrowhead: long nose, short swept wings, a notch at the back.
    Sdf dart = sdf::grow(sdf::polygon({tipx, tipy, bx + px * wing, by + py * wing, k.cx - dx * len * 0.3f, k.cy - dy * len * 0.3f,
                                       bx - px * wing, by - py * wing}),
                         -1.0f);
    dart = sdf::grow(dart, 1.0f);
    k.c.glow(dart, k.s * 0.16f, with_alpha(k.c1, 0.45f));
    k.c.fill(dart, paint::linear(bx, by, darken(k.c1, 0.2f), tipx, tipy, lighten(k.c1, 0.45f)));
    k.c.stroke(dart, std::max(1.5f, k.s * 0.045f), darken(k.c1, 0.75f));
    Sdf core = sdf::polygon({tipx - dx * len * 0.25f, tipy - dy * len * 0.25f,
                             k.cx - dx * len * 0.2f + px * wing * 0.35f, k.cy - dy * len * 0.2f + py * wing * 0.35f,
                             k.cx - dx * len * 0.2f - px * wing * 0.35f, k.cy - dy * len * 0.2f - py * wing * 0.35f});
    k.c.fill(core, with_alpha(k.c2, 0.9f));
}

void paint_ship(Ctx& k) {
    bool upside = k.L.p & 1;
    // Shapes are written as shares of the box for a ship flying right and the right way up, then
    // turned over here when needed.
    auto F = [&](Sdf s) { return upside ? sdf::flip_y(s, k.h) : s; };
    float w = k.w, h = k.h;
    Sdf hull = F(sdf::polygon({w * 0.98f, h * 0.55f, w * 0.70f, h * 0.30f, w * 0.22f, h * 0.30f, w * 0.10f, h * 0.42f,
                               w * 0.10f, h * 0.78f, w * 0.30f, h * 0.86f, w * 0.78f, h * 0.80f}));
    Sdf fin = F(sdf::polygon({w * 0.10f, h * 0.42f, w * 0.02f, h * 0.06f, w * 0.30f, h * 0.30f}));
    Sdf cockpit = F(sdf::ellipse(w * 0.58f, h * 0.40f, w * 0.13f, h * 0.14f));
    // On odd frames the tip of the flame is drawn in by 2 pixels, so it flickers. The hull is
    // painted after it and covers the root.
    Sdf flame = F(sdf::polygon({w * 0.10f, h * 0.50f, -w * 0.02f + float(k.frame % 2) * 2.0f, h * 0.62f, w * 0.10f, h * 0.72f}));
    k.c.glow(hull, k.s * 0.15f, with_alpha(k.c1, 0.35f));
    k.c.fill(flame, hex(0xFFC83D));
    k.c.fill(fin, darken(k.c1, 0.25f));
    k.c.stroke(fin, 1.5f, darken(k.c1, 0.75f));
    // Swapping the gradient ends keeps the light side of the hull on the side of the cockpit when
    // the ship is turned over.
    glossy(k, hull, k.c1, std::max(1.5f, k.s * 0.05f), upside ? h : 0, upside ? 0 : h);
    k.c.fill(F(sdf::rect(w * 0.25f, h * 0.60f, w * 0.80f, h * 0.66f)), with_alpha(k.c2, 0.7f));
    k.c.fill(cockpit, paint::vertical(h * 0.26f, with_alpha(k.c2, 1.0f), h * 0.54f, lighten(k.c1, 0.3f)));
    k.c.stroke(cockpit, 1.2f, darken(k.c1, 0.75f));
}

void paint_ball(Ctx& k) {
    bool up = k.L.p & 1, sw = k.L.p & 2;
    float r = k.s * 0.46f;
    Sdf ball = sdf::circle(k.cx, k.cy, r);
    k.c.glow(ball, k.s * 0.08f, with_alpha(k.c1, 0.4f));
    k.c.fill(ball, paint::radial(k.cx - r * 0.35f, k.cy - r * 0.35f, r * 1.6f, lighten(k.c1, 0.55f), darken(k.c1, 0.25f)));
    if (sw) {   // switcher: split halves
        // The switcher darkens the half that its main arrow points into, the upper one when up is
        // set. This comes before the outline and the ring so that both stay at full strength.
        Sdf half = sdf::intersect(ball, sdf::rect(0, up ? 0 : k.cy, k.w, up ? k.cy : k.h));
        k.c.fill(half, with_alpha(darken(k.c1, 0.35f), 0.8f));
    }
    k.c.stroke(ball, std::max(1.5f, k.s * 0.05f), darken(k.c1, 0.75f));
    k.c.stroke(sdf::circle(k.cx, k.cy, r * 0.62f), std::max(1.5f, k.s * 0.04f), with_alpha(k.c2, 0.9f));
    Sdf arr = arrow(k.cx, k.cy, r * 0.9f, r * 0.22f, up ? 90.0f : 270.0f);
    k.c.fill(arr, kInk);
    // A thinner white arrow on top of the dark one points the opposite way, which marks the
    // switcher as going both ways.
    if (sw) k.c.fill(arrow(k.cx, k.cy, r * 0.9f, r * 0.1f, up ? 270.0f : 90.0f), with_alpha(kWhite, 0.7f));
}

void paint_hold(Ctx& k) {
    bool pulled_up = k.L.p & 1, moving = k.L.p & 2;
    // At rest the arrow points to the side it is pulled to; while moving it is reversed. So 1
    // shows up, 3 down, 0 down and 2 up.
    bool arrow_up = pulled_up != moving;
    Sdf body = sdf::rect(k.w * 0.14f, k.h * 0.04f, k.w * 0.86f, k.h * 0.96f, k.s * 0.3f);
    k.c.glow(body, k.s * 0.1f, with_alpha(k.c1, moving ? 0.6f : 0.3f));
    glossy(k, body, k.c1, std::max(1.5f, k.s * 0.05f), 0, k.h);
    k.c.fill(sdf::rect(k.w * 0.3f, k.h * 0.16f, k.w * 0.7f, k.h * 0.84f, k.s * 0.18f), with_alpha(k.c2, 0.85f));
    float dir = arrow_up ? -1.0f : 1.0f;
    int n = moving ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        // Spreads the chevrons evenly about the centre: a single one gets offset 0, two get -0.1
        // and +0.1 of k.s along the arrow's direction.
        float y = k.cy + dir * (float(i) - 0.5f * float(n - 1)) * k.s * 0.2f;
        float size = k.s * 0.22f;
        Sdf ch = sdf::unite(sdf::segment(k.cx - size, y - dir * size * 0.5f, k.cx, y + dir * size * 0.5f, k.s * 0.05f),
                            sdf::segment(k.cx, y + dir * size * 0.5f, k.cx + size, y - dir * size * 0.5f, k.s * 0.05f));
        k.c.fill(ch, kInk);
    }
}

void paint_eyes(Ctx& k) {
    int look = k.L.p;
    // 1 looks up, 2 looks down and other values look straight ahead. The wobble below is
    // multiplied by this, so eyes looking straight ahead stay still.
    float lookdy = look == 1 ? -1.0f : (look == 2 ? 1.0f : 0.0f);
    float wob = float(k.frame % 2) * 0.03f;
    for (float side : {-1.0f, 1.0f}) {
        float ex = k.cx + side * k.w * 0.22f, ey = k.cy;
        Sdf ball = sdf::ellipse(ex, ey, k.w * 0.2f, k.h * 0.3f);
        k.c.glow(ball, k.s * 0.08f, with_alpha(k.c2, 0.4f));
        k.c.fill(ball, paint::radial(ex - 4, ey - 6, k.s * 0.35f, kWhite, hex(0xC8D0E8)));
        k.c.stroke(ball, 2.0f, kInk);
        float iy = ey + lookdy * k.h * (0.14f + wob), ix = ex + k.w * 0.03f;
        k.c.fill(sdf::circle(ix, iy, k.s * 0.11f), k.c2);
        k.c.fill(sdf::circle(ix, iy, k.s * 0.055f), kInk);
        k.c.fill(sdf::circle(ix - k.s * 0.035f, iy - k.s * 0.04f, k.s * 0.025f), kWhite);
    }
}

void paint_teleport(Ctx& k) {
    bool hidden = k.L.p & 1;
    Sdf body = sdf::rect(k.w * 0.08f, k.h * 0.08f, k.w * 0.92f, k.h * 0.92f, k.s * 0.14f);
    // The hidden form is only a faint outline and a dot. It returns early, so the glow and the
    // swirl that would give it away are not drawn.
    if (hidden) {
        k.c.stroke(body, 2.0f, with_alpha(k.c1, 0.35f));
        k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.1f), with_alpha(k.c1, 0.25f));
        return;
    }
    k.c.glow(body, k.s * 0.16f, with_alpha(k.c1, 0.5f));
    glossy(k, body, k.c1, std::max(1.5f, k.s * 0.05f), 0, k.h);
    float rot = float(k.frame) * 20.0f;
    Sdf swirl = sdf::ring(sdf::circle(k.cx, k.cy, k.s * 0.22f), k.s * 0.07f);
    // A 4 pixel slit from the centre upwards is turned by 20 degrees for each frame and cut out of
    // the ring. The gap is what makes the turning visible, since a whole ring looks the same at
    // any angle.
    swirl = sdf::cut(swirl, sdf::rotate(sdf::rect(k.cx - 2, 0, k.cx + 2, k.cy), k.cx, k.cy, rot));
    k.c.fill(swirl, k.c2);
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.07f), kWhite);
}

// ---------------------------------------------------------------------------
// Level objects you pass through

void paint_portal(Ctx& k) {
    bool compact = k.L.p & 1;
    // The compact form is a circle sized by the shorter side; the tall one is an oval that takes
    // its radii from width and height separately.
    float rx = compact ? k.s * 0.40f : k.w * 0.34f, ry = compact ? k.s * 0.40f : k.h * 0.45f;
    float th = std::max(4.0f, k.w * 0.13f);
    Sdf oval = sdf::ellipse(k.cx, k.cy, rx, ry);
    Sdf ring = sdf::ring(oval, th);
    // Shrinking the oval by half the ring's thickness keeps the tint inside the ring, where it
    // won't show through under it.
    k.c.fill(sdf::grow(oval, -th * 0.5f), with_alpha(k.c1, 0.16f));
    k.c.glow(ring, k.w * 0.22f, with_alpha(k.c1, 0.45f));
    k.c.fill(ring, paint::vertical(k.cy - ry, lighten(k.c1, 0.7f), k.cy + ry, darken(k.c1, 0.15f)));
    k.c.stroke(ring, 1.2f, darken(k.c1, 0.6f));
    // Sparks circling the rim.
    for (int i = 0; i < 4; ++i) {
        // The sparks stand a quarter turn apart and t carries them once round in a loop. With y
        // growing downwards, they circle clockwise.
        float a = 2 * kPi * (float(i) / 4.0f + k.t);
        float sx = k.cx + std::cos(a) * rx, sy = k.cy + std::sin(a) * ry;
        k.c.fill(sdf::circle(sx, sy, th * 0.32f), kWhite);
    }
    if (k.L.label) {
        // The label names the sprite that the portal leads to, and its picture is painted small in
        // the middle. If that sprite is a portal with a label, its icon is painted as well, so
        // labels must not lead back round to the same portal: the calls would never end.
        const Look& target = look_for(k.L.label);
        // A portal 60 wide gets an icon of 34 pixels, or 30 in the compact form. It is painted at
        // that size rather than scaled down, so its lines keep their minimum widths.
        int iw = int(std::round(k.w * (compact ? 0.5f : 0.56f)));
        Canvas icon = paint_look(target, k.L.label, iw, iw, 0, 1, nullptr);
        k.c.draw(icon, k.cx - float(iw) * 0.5f, k.cy - float(iw) * 0.5f);
    }
}

void paint_speed_portal(Ctx& k) {
    // The number of chevrons, kept within 1 to 5 whatever the look says.
    int n = std::clamp(k.L.p, 1, 5);
    Sdf gate = sdf::rect(k.w * 0.1f, k.h * 0.04f, k.w * 0.9f, k.h * 0.96f, k.w * 0.35f);
    k.c.fill(gate, with_alpha(k.c1, 0.13f));
    k.c.glow(sdf::ring(gate, 3), k.w * 0.18f, with_alpha(k.c1, 0.35f));
    k.c.stroke(gate, 3.0f, lighten(k.c1, 0.3f));
    // Chevrons side by side, like ">>>": more of them, faster.
    float size = std::min(k.w * 0.42f, k.h * 0.2f);
    float thick = std::max(2.0f, k.w * 0.05f);
    float span = size * 0.7f;                        // one chevron's width
    // The step shrinks when the row would be wider than 0.74 of the portal. With k.w 60 and k.h
    // 180, size is 25.2 and span 17.64: two chevrons stand 10.6 apart, five only 6.7. A single one
    // takes 0, which also avoids dividing by n - 1 = 0.
    float dx = n > 1 ? std::min(size * 0.42f, (k.w * 0.74f - span) / float(n - 1)) : 0;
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

void paint_orb(Ctx& k) {
    int kind = k.L.p;
    float r = k.s * 0.40f;
    Sdf disc = sdf::circle(k.cx, k.cy, r);
    Sdf ring = sdf::ring(disc, k.s * 0.09f);
    // A used orb returns before glow, ring and pulse, so it can't be taken for one that still
    // works.
    if (kind == 2) {   // used: dim and dashed
        k.c.stroke(disc, 2.0f, with_alpha(k.c1, 0.45f));
        k.c.fill(sdf::circle(k.cx, k.cy, r * 0.3f), with_alpha(k.c1, 0.25f));
        return;
    }
    // Runs from 0 to 1 and back once per loop, and widens the glow from 0.13 to 0.16 of k.s.
    float pulse = 0.5f + 0.5f * std::sin(k.t * 2 * kPi);
    // A bright ring with a see-through middle: clearly an orb, not a ball.
    k.c.glow(ring, k.s * (0.13f + 0.03f * pulse), with_alpha(k.c1, 0.55f));
    // The ring is 0.09 of k.s wide and centred on r, so half of that is taken off here for the
    // inner disc to end at its inner edge. The two outlines below use the same 0.045 on either
    // side; change the ring and all three have to follow.
    k.c.fill(sdf::circle(k.cx, k.cy, r - k.s * 0.045f),
             paint::radial(k.cx, k.cy, r, with_alpha(k.c1, 0.10f), with_alpha(k.c1, 0.40f)));
    k.c.fill(ring, paint::vertical(k.cy - r, lighten(k.c1, 0.5f), k.cy + r, k.c1));
    k.c.stroke(sdf::circle(k.cx, k.cy, r + k.s * 0.045f), 1.2f, with_alpha(darken(k.c1, 0.55f), 0.8f));
    k.c.stroke(sdf::circle(k.cx, k.cy, r - k.s * 0.045f), 1.0f, with_alpha(darken(k.c1, 0.4f), 0.6f));
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.09f), with_alpha(lighten(k.c1, 0.6f), 0.9f));
    k.c.fill(sdf::ellipse(k.cx - r * 0.45f, k.cy - r * 0.62f, r * 0.2f, r * 0.09f), with_alpha(kWhite, 0.9f));
    // Two upright oval rings, one above and one below the centre, overlap in the middle and read
    // as links of a chain.
    if (kind == 1) {   // hang orb: a chain link
        Sdf l1 = sdf::ring(sdf::ellipse(k.cx, k.cy - r * 0.18f, r * 0.2f, r * 0.3f), r * 0.1f);
        Sdf l2 = sdf::ring(sdf::ellipse(k.cx, k.cy + r * 0.18f, r * 0.2f, r * 0.3f), r * 0.1f);
        k.c.fill(sdf::unite(l1, l2), darken(k.c1, 0.55f));
    }
}

void paint_pad(Ctx& k) {
    int kind = k.L.p;
    float base = k.h - 1;
    float rx = k.w * 0.42f, ry = k.h * 0.2f;
    // As with the goo, an ellipse centred on the floor line is cut off below it, which leaves a
    // dome with a flat base.
    Sdf half = sdf::intersect(sdf::ellipse(k.cx, base, rx, ry), sdf::rect(0, 0, k.w, base));
    // Light rising from the pad.
    k.c.fill(sdf::rect(k.cx - rx * 0.8f, k.h * 0.35f, k.cx + rx * 0.8f, base - ry * 0.5f),
             paint::vertical(k.h * 0.35f, with_alpha(k.c1, 0.0f), base, with_alpha(k.c1, 0.35f)));
    k.c.glow(half, k.s * 0.12f, with_alpha(k.c1, 0.55f));
    k.c.fill(half, paint::vertical(base - ry, k.c2, base, k.c1));
    k.c.stroke(half, 1.5f, darken(k.c1, 0.6f));
    float ay = k.h * 0.5f;
    // 1 shows two chevrons pointing up, the second 0.12 of the height above the first, and 2 shows
    // one pointing down. Other kinds have none. The chevrons are in fixed pixels, 16 wide at any
    // size of pad.
    if (kind == 1) {
        for (int i = 0; i < 2; ++i) {
            float y = ay - float(i) * k.h * 0.12f;
            k.c.fill(sdf::unite(sdf::segment(k.cx - 8, y + 5, k.cx, y - 3, 2), sdf::segment(k.cx, y - 3, k.cx + 8, y + 5, 2)), k.c1);
        }
    } else if (kind == 2) {
        k.c.fill(sdf::unite(sdf::segment(k.cx - 8, ay - 4, k.cx, ay + 4, 2), sdf::segment(k.cx, ay + 4, k.cx + 8, ay - 4, 2)), k.c1);
    }
}

// Draws the sign inside a trigger's gem. All points are relative to the centre (x, y) and scaled
// by r, so the caller alone decides on place and size. Numbers without a case get a small diamond.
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
            // The wedge's corners lie 1.2 r out, so the straight edge between them is still 1.04 r
            // from the centre at its nearest. That is beyond the circle of 0.7 r it is cut with,
            // so the wheel comes out round and not six-sided.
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
        k.c.fill(sdf::unite(sdf::circle(x, y + r * 0.15f, r * 0.35f), tri(x - r * 0.3f, y, x, y - r * 0.65f, x + r * 0.3f, y)), ink);
        break;
    case 8: {   // rotate
        // The upper right quarter of the ring is cut away, and the triangle painted in that gap is
        // the arrow's head.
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

void paint_trigger(Ctx& k) {
    // A faint beam with a gem: visible enough to read, quiet enough not to
    // look like an obstacle.
    k.c.fill(sdf::rect(k.cx - k.w * 0.18f, 0, k.cx + k.w * 0.18f, k.h),
             paint::vertical(0, with_alpha(k.c1, 0.0f), k.cy, with_alpha(k.c1, 0.14f)));
    // The beam is made of two halves because each gradient runs between two colours. Both have an
    // alpha of 0.14 at the centre, so no seam shows; change one and the other has to follow.
    k.c.fill(sdf::rect(k.cx - k.w * 0.18f, k.cy, k.cx + k.w * 0.18f, k.h),
             paint::vertical(k.cy, with_alpha(k.c1, 0.14f), k.h, with_alpha(k.c1, 0.0f)));
    float r = std::min(k.w, k.h) * 0.3f;
    Sdf gem = sdf::regular(k.cx, k.cy, r, 4, 0);
    k.c.glow(gem, r * 0.6f, with_alpha(k.c1, 0.45f));
    k.c.fill(gem, paint::vertical(k.cy - r, lighten(k.c1, 0.5f), k.cy + r, k.c1));
    k.c.stroke(gem, 1.5f, darken(k.c1, 0.6f));
    trigger_icon(k, k.cx, k.cy, r * 0.65f);
}

void paint_checkpoint(Ctx& k) {
    int kind = k.L.p;
    if (kind == 2) {   // practice marker: a small diamond
        Sdf d = sdf::regular(k.cx, k.cy, k.s * 0.3f, 4, 0);
        k.c.glow(d, k.s * 0.2f, with_alpha(k.c1, 0.5f));
        k.c.fill(d, paint::vertical(k.cy - k.s * 0.3f, lighten(k.c1, 0.5f), k.cy + k.s * 0.3f, k.c1));
        k.c.stroke(d, 1.5f, darken(k.c1, 0.6f));
        return;
    }
    if (kind == 1) {   // finish line: a chequered band
        // Cells are squares a quarter of the width, two side by side about the centre. Rows go on
        // until the height is covered: a picture of 40 by 95 has cells of 10 and ten rows, the
        // last running over the bottom edge.
        float cell = k.w * 0.25f;
        float x0 = k.cx - cell;
        k.c.glow(sdf::rect(x0, 0, x0 + 2 * cell, k.h), k.w * 0.3f, with_alpha(kWhite, 0.35f));
        for (int j = 0; float(j) * cell < k.h; ++j)
            for (int i = 0; i < 2; ++i) {
                // Adding row and column makes neighbours differ both across and down.
                bool light = (i + j) % 2 == 0;
                k.c.fill(sdf::rect(x0 + float(i) * cell, float(j) * cell, x0 + float(i + 1) * cell, float(j + 1) * cell),
                         light ? with_alpha(kWhite, 0.9f) : with_alpha(kInk, 0.85f));
            }
        return;
    }
    // Automatic checkpoint: a green beam with a flag gem.
    k.c.fill(sdf::rect(k.cx - k.w * 0.3f, 0, k.cx + k.w * 0.3f, k.h),
             paint::linear(k.cx - k.w * 0.3f, 0, with_alpha(k.c1, 0.0f), k.cx, 0, with_alpha(k.c1, 0.25f)));
    // The mirror image of the half before it. Both reach alpha 0.25 at the centre line, where the
    // bright core is painted over the join.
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

// The one coin used by coin cubes, coins, price tags and the coin effect. a is the upper colour,
// while b gives the lower colour and, darkened, both rims; grey leaves the glow out. It is placed
// by (x, y) and r, not by the picture's size, so it can be part of a larger one.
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
    // Swings the width of the glow between 0.08 and 0.24 of k.s. The box itself stays still.
    float bob = std::sin(k.t * 2 * kPi) * 0.08f;
    k.c.glow(box, k.s * (0.16f + bob), with_alpha(k.c1, 0.5f));
    glossy(k, box, k.c1, std::max(1.5f, k.s * 0.045f), k.h * 0.14f, k.h * 0.86f);
    // The colours go in the other way round, c2 first, so that the coin stands out from the box,
    // which is painted in c1.
    paint_coin_disc(k, k.cx, k.cy, k.s * 0.22f, k.c2, k.c1, false);
    k.c.fill(sdf::star(k.cx, k.cy, k.s * 0.12f, k.s * 0.05f, 5, 0), darken(k.c1, 0.45f));
}

// ---------------------------------------------------------------------------
// Scenery

void paint_heart(Ctx& k) {
    Sdf h = sdf::heart(k.cx, k.cy, k.s * 0.86f);
    k.c.glow(h, k.s * 0.1f, with_alpha(k.c1, 0.35f));
    k.c.fill(h, paint::vertical(0, lighten(k.c1, 0.3f), k.h, darken(k.c1, 0.15f)));
    k.c.stroke(h, std::max(1.5f, k.s * 0.035f), darken(k.c1, 0.6f));
    k.c.fill(sdf::ellipse(k.cx - k.s * 0.18f, k.cy - k.s * 0.16f, k.s * 0.08f, k.s * 0.05f), with_alpha(kWhite, 0.7f));
}

void paint_star(Ctx& k) {
    // The star is centred slightly low, which balances the empty space under its lower points.
    Sdf st = sdf::star(k.cx, k.cy + k.s * 0.03f, k.s * 0.46f, k.s * 0.2f, 5, 0);
    k.c.glow(st, k.s * 0.12f, with_alpha(k.c1, 0.4f));
    k.c.fill(st, paint::vertical(0, lighten(k.c1, 0.4f), k.h, darken(k.c1, 0.1f)));
    k.c.stroke(st, std::max(1.5f, k.s * 0.03f), darken(k.c1, 0.55f));
}

void paint_arrow(Ctx& k) {
    Sdf a = sdf::polygon({k.w * 0.06f, k.h * 0.36f, k.w * 0.56f, k.h * 0.36f, k.w * 0.56f, k.h * 0.14f, k.w * 0.96f, k.h * 0.5f,
                          k.w * 0.56f, k.h * 0.86f, k.w * 0.56f, k.h * 0.64f, k.w * 0.06f, k.h * 0.64f});
    k.c.glow(a, k.s * 0.1f, with_alpha(k.c1, 0.3f));
    k.c.fill(a, paint::vertical(0, lighten(k.c1, 0.3f), k.h, darken(k.c1, 0.15f)));
    k.c.stroke(a, std::max(1.5f, k.s * 0.035f), darken(k.c1, 0.6f));
}

void paint_light(Ctx& k) {
    // Moves the reach of the light between 0.7 and 1.0 of its full radius. The circle being filled
    // stays the same size; only the gradient inside it breathes, fading to nothing at its end.
    float pulse = 0.85f + 0.15f * std::sin(k.t * 2 * kPi);
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.5f),
             paint::radial(k.cx, k.cy, k.s * 0.5f * pulse, with_alpha(lighten(k.c1, 0.5f), 0.95f), with_alpha(k.c1, 0.0f)));
}

void paint_flame(Ctx& k) {
    // Cycles through 0, 0.04 and 0.08 of the height, added to the length of each tongue. The
    // tallest tip then lies at 0.74 - 0.62 - 0.08 = 0.04 of the height, still within the picture.
    float flick = float(k.frame % 3) * 0.04f;
    // A tongue is a circle for the belly with a triangle on it, whose tip leans right by a fifth
    // of the belly's radius.
    auto tongue = [&](float x, float hgt, float wd) {
        return sdf::unite(sdf::circle(x, k.h * 0.74f, wd),
                          tri(x - wd, k.h * 0.74f, x + wd * 0.2f, k.h * (0.74f - hgt - flick), x + wd, k.h * 0.74f));
    };
    Sdf outer = sdf::unite(tongue(k.cx, 0.62f, k.s * 0.24f), sdf::unite(tongue(k.cx - k.s * 0.2f, 0.38f, k.s * 0.14f),
                                                                       tongue(k.cx + k.s * 0.2f, 0.44f, k.s * 0.14f)));
    k.c.glow(outer, k.s * 0.14f, with_alpha(hex(0xFF8A1F), 0.45f));
    k.c.fill(outer, paint::vertical(k.h * 0.1f, hex(0xFF5A1F), k.h * 0.95f, hex(0xFFC83D)));
    // The bright inner flame uses the same flicker as the outer one, so the two stretch together.
    // It has to come last, or the outer flame would hide it.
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
    // Kinds 0, 1 and 3 only choose a shape and leave the painting to the lines after the switch.
    // Kind 2 and the default are made up of several pieces, paint themselves and return.
    switch (kind) {
    case 0: s = sdf::regular(k.cx, k.cy + k.s * 0.03f, k.s * 0.42f, 5, 0); break;
    case 1: s = sdf::regular(k.cx, k.cy + k.s * 0.08f, k.s * 0.44f, 3, 0); break;
    case 2:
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
                Sdf b = sdf::rect(float(i) * q + 2, float(j) * q + 2, float(i + 1) * q - 2, float(j + 1) * q - 2, 3);
                k.c.fill(b, paint::vertical(float(j) * q, k.c1, float(j + 1) * q, k.c2));
                k.c.stroke(b, 2.0f, k.c3);
            }
        return;
    }
    }
    k.c.glow(sdf::ring(s, line), k.s * 0.12f, with_alpha(k.c1, 0.3f));
    k.c.fill(s, with_alpha(k.c1, 0.12f));
    k.c.stroke(s, line, k.c1);
}

void paint_note(Ctx& k) {
    float r = k.s * 0.36f;
    Sdf gem = sdf::circle(k.cx, k.cy, r);
    k.c.glow(gem, r * 0.5f, with_alpha(k.c2, 0.5f));
    k.c.fill(gem, paint::radial(k.cx - r * 0.3f, k.cy - r * 0.3f, r * 1.4f, kWhite, k.c2));
    k.c.stroke(gem, std::max(2.0f, r * 0.14f), darken(k.c2, 0.4f));
    k.c.fill(sdf::star(k.cx, k.cy, r * 0.45f, r * 0.18f, 4, 0), with_alpha(kWhite, 0.9f));
}

void paint_lane(Ctx& k) {
    bool pressed = k.L.p & 1;
    // A pressed lane is slightly smaller, filled with light and given a glow, while a resting one
    // is dark with a coloured rim.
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
    // Kind 0 leaves rounded squares and the others leave circles, smaller ones for kind 2.
    Sdf s = kind == 0 ? sdf::box(k.cx, k.cy, r, r, r * 0.3f) : sdf::circle(k.cx, k.cy, r);
    k.c.glow(s, r * 1.1f, with_alpha(k.c1, 0.35f));
    k.c.fill(s, with_alpha(lighten(k.c1, 0.3f), 0.6f));
}

// ---------------------------------------------------------------------------
// Menus

void icon(Ctx& k, int id, float x, float y, float r, Rgba ink, Rgba hole = hex(0x1A1D2E)) {
    switch (id) {
    case 1: k.c.fill(tri(x - r * 0.45f, y - r * 0.6f, x + r * 0.65f, y, x - r * 0.45f, y + r * 0.6f), ink); break;
    case 2: {
        Sdf gear = sdf::cut(sdf::star(x, y, r * 0.75f, r * 0.55f, 8, 0), sdf::circle(x, y, r * 0.25f));
        // The circle of 0.7 r trims the star's points, which reach 0.75 r, so that they end as
        // blunt teeth.
        k.c.fill(sdf::intersect(gear, sdf::circle(x, y, r * 0.7f)), ink);
        break;
    }
    case 3:
        k.c.fill(sdf::circle(x, y - r * 0.5f, r * 0.15f), ink);
        k.c.fill(sdf::rect(x - r * 0.12f, y - r * 0.2f, x + r * 0.12f, y + r * 0.6f, 1), ink);
        break;
    case 4:
        k.c.fill(sdf::unite(sdf::segment(x - r * 0.45f, y - r * 0.45f, x + r * 0.45f, y + r * 0.45f, r * 0.13f),
                            sdf::segment(x - r * 0.45f, y + r * 0.45f, x + r * 0.45f, y - r * 0.45f, r * 0.13f)), ink);
        break;
    case 5: case 23: k.c.fill(chevron(x, y, r * 1.1f, r * 0.13f, true), ink); break;
    case 22: k.c.fill(chevron(x, y, r * 1.1f, r * 0.13f, false), ink); break;
    case 6:
        k.c.fill(sdf::ring(sdf::rect(x - r * 0.7f, y - r * 0.28f, x + r * 0.05f, y + r * 0.28f, r * 0.28f), r * 0.14f), ink);
        k.c.fill(sdf::ring(sdf::rect(x - r * 0.05f, y - r * 0.28f, x + r * 0.7f, y + r * 0.28f, r * 0.28f), r * 0.14f), ink);
        break;
    case 7:
        k.c.fill(sdf::rect(x - r * 0.7f, y - r * 0.48f, x + r * 0.7f, y + r * 0.48f, r * 0.2f), ink);
        k.c.fill(tri(x - r * 0.2f, y - r * 0.25f, x + r * 0.3f, y, x - r * 0.2f, y + r * 0.25f), hole);
        break;
    case 8: k.c.stroke(sdf::circle(x, y, r * 0.5f), r * 0.16f, ink); break;
    case 9:
        k.c.fill(sdf::rect(x - r * 0.45f, y - r * 0.05f, x + r * 0.45f, y + r * 0.6f, r * 0.1f), ink);
        // Everything below the ring's centre is cut off, which leaves the bow of the lock. The two
        // small rectangles after it lengthen its ends down into the body.
        k.c.fill(sdf::cut(sdf::ring(sdf::circle(x, y - r * 0.1f, r * 0.3f), r * 0.13f), sdf::rect(x - r, y - r * 0.1f, x + r, y + r)), ink);
        k.c.fill(sdf::rect(x - r * 0.43f, y - r * 0.1f, x - r * 0.17f, y), ink);
        k.c.fill(sdf::rect(x + r * 0.17f, y - r * 0.1f, x + r * 0.43f, y), ink);
        break;
    case 10: k.c.fill(sdf::heart(x, y, r * 1.3f), ink); break;
    case 11:
        k.c.fill(sdf::unite(sdf::ellipse(x, y - r * 0.1f, r * 0.7f, r * 0.5f), tri(x - r * 0.4f, y + r * 0.2f, x - r * 0.5f, y + r * 0.7f, x, y + r * 0.3f)), ink);
        break;
    case 12:
        k.c.fill(sdf::unite(tri(x - r * 0.7f, y - r * 0.05f, x, y - r * 0.7f, x + r * 0.7f, y - r * 0.05f),
                            sdf::rect(x - r * 0.48f, y - r * 0.1f, x + r * 0.48f, y + r * 0.6f)), ink);
        break;
    case 13: k.c.fill(sdf::star(x, y, r * 0.72f, r * 0.3f, 5, 0), ink); break;
    case 14: k.c.stroke(sdf::rect(x - r * 0.5f, y - r * 0.35f, x + r * 0.5f, y + r * 0.35f, 2), r * 0.14f, ink); break;
    case 15:
        // The signs sx and sy pick the corner. Each gets two strokes that run from the corner
        // towards the middle, one across and one down or up.
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                k.c.fill(sdf::unite(sdf::segment(x + sx * r * 0.6f, y + sy * r * 0.6f, x + sx * r * 0.2f, y + sy * r * 0.6f, r * 0.1f),
                                    sdf::segment(x + sx * r * 0.6f, y + sy * r * 0.6f, x + sx * r * 0.6f, y + sy * r * 0.2f, r * 0.1f)), ink);
        break;
    case 16:
        k.c.fill(sdf::cut(sdf::ring(sdf::circle(x, y, r * 0.5f), r * 0.15f), tri(x, y, x + r, y - r, x + r, y)), ink);
        k.c.fill(tri(x + r * 0.25f, y - r * 0.75f, x + r * 0.75f, y - r * 0.5f, x + r * 0.3f, y - r * 0.2f), ink);
        break;
    case 17:
        k.c.fill(sdf::rect(x - r * 0.75f, y - r * 0.4f, x + r * 0.75f, y + r * 0.4f, r * 0.35f), ink);
        k.c.fill(sdf::rect(x - r * 0.5f, y - r * 0.06f, x - r * 0.18f, y + r * 0.06f), hole);
        k.c.fill(sdf::rect(x - r * 0.4f, y - r * 0.16f, x - r * 0.28f, y + r * 0.16f), hole);
        k.c.fill(sdf::circle(x + r * 0.35f, y, r * 0.1f), hole);
        break;
    case 18:
        k.c.fill(sdf::circle(x, y - r * 0.3f, r * 0.28f), ink);
        k.c.fill(sdf::intersect(sdf::ellipse(x, y + r * 0.55f, r * 0.55f, r * 0.5f), sdf::rect(x - r, y, x + r, y + r * 0.6f)), ink);
        break;
    case 19:
        k.c.fill(sdf::unite(sdf::intersect(sdf::circle(x, y - r * 0.35f, r * 0.5f), sdf::rect(x - r, y - r * 0.35f, x + r, y + r)),
                            sdf::rect(x - r * 0.5f, y - r * 0.65f, x + r * 0.5f, y - r * 0.35f)), ink);
        k.c.fill(sdf::rect(x - r * 0.08f, y + r * 0.1f, x + r * 0.08f, y + r * 0.45f), ink);
        k.c.fill(sdf::rect(x - r * 0.35f, y + r * 0.45f, x + r * 0.35f, y + r * 0.6f, 1), ink);
        break;
    case 20: k.c.fill(arrow(x, y, r * 1.3f, r * 0.3f, 90), ink); break;
    case 21: k.c.fill(arrow(x, y, r * 1.3f, r * 0.3f, 270), ink); break;
    case 24:
        k.c.fill(sdf::unite(sdf::segment(x - r * 0.5f, y, x - r * 0.1f, y + r * 0.4f, r * 0.14f),
                            sdf::segment(x - r * 0.1f, y + r * 0.4f, x + r * 0.55f, y - r * 0.4f, r * 0.14f)), ink);
        break;
    default: break;
    }
}

// The raised face shared by buttons, page arrows and tiles. y0 and y1 are where the gradient
// begins and ends, and they also place the gloss, which is cut off at 48% of the way between them.
// The shadow falls below the shape, so callers leave more margin at the bottom than at the top.
void button_face(Ctx& k, const Sdf& shape, Rgba top, Rgba bottom, float y0, float y1) {
    float depth = std::max(3.0f, k.s * 0.06f);
    k.c.shadow(shape, 0, depth, 4.0f, with_alpha(hex(0x000000), 0.45f));
    k.c.fill(shape, paint::vertical(y0, top, y1, bottom));
    // Glassy top half.
    Sdf gloss = sdf::intersect(sdf::grow(shape, -3), sdf::rect(0, y0, k.w, y0 + (y1 - y0) * 0.48f));
    k.c.fill(gloss, with_alpha(kWhite, 0.16f));
    k.c.stroke(shape, std::max(2.0f, k.s * 0.05f), darken(bottom, 0.55f));
    k.c.stroke(sdf::grow(shape, -std::max(2.5f, k.s * 0.05f)), 1.2f, with_alpha(kWhite, 0.35f));
}

void paint_button(Ctx& k) {
    float m = std::max(3.0f, k.s * 0.06f);
    // The margin is 0.6 m above and 1.4 m below, which makes room for the shadow of button_face;
    // its depth comes from the same formula as m.
    Sdf shape = sdf::rect(m, m * 0.6f, k.w - m, k.h - m * 1.4f, std::min(k.h * 0.3f, 22.0f));
    button_face(k, shape, k.c1, k.c2, m, k.h - m);
    std::string label = expand_label(k.L.label, k.name);
    int ic = k.L.p;
    float ir = std::min(k.h * 0.28f, k.w * 0.2f);
    // The middle of the face, not of the picture. With m 5 and k.h 80 it is 38 rather than 40, and
    // text centred on 40 would look too low.
    float mid = (m * 0.6f + k.h - m * 1.4f) * 0.5f;
    if (label.empty()) {
        icon(k, ic, k.cx, mid, ir * 1.4f, kWhite, k.c2);
        return;
    }
    // A second part after two spaces is a price: show it with a coin.
    std::string main = label, price;
    // "SKIN  50" becomes the text "SKIN" and the price "50". A single space doesn't split, so a
    // text may have several words.
    if (auto at = label.find("  "); at != std::string::npos) {
        main = label.substr(0, at);
        price = label.substr(at + 2);
    }
    // Taller than 0.8 of the width counts as tall: 100 by 90 does, 200 by 90 doesn't.
    bool tall = k.h > k.w * 0.8f;
    if (tall) {   // square buttons: icon above, label below
        icon(k, ic, k.cx, mid - k.h * 0.12f, ir * 1.2f, kWhite, k.c2);
        draw_label(k.c, k.text, main, k.cx, mid + k.h * 0.22f, int(k.h * 0.16f), kWhite, k.w - 2 * m - 6);
        return;
    }
    float ix = ic ? m + ir * 1.5f : 0;
    if (ic) icon(k, ic, ix, mid, ir, kWhite, k.c2);
    // left and right enclose the room for the text. The icon moves the left end and the price the
    // right one, and the text is then centred and fitted in what remains.
    float left = ic ? ix + ir * 1.2f : m + 6;
    float right = k.w - m - 6;
    if (!price.empty()) {
        float pr = k.h * 0.16f;
        float px = right - pr * 3.2f;
        paint_coin_disc(k, px - pr * 1.4f, mid, pr, hex(0xFFE066), hex(0xE09B12), false);
        draw_label(k.c, k.text, price, px + pr * 0.9f, mid, int(k.h * 0.3f), kWhite, pr * 4);
        // The coin's left edge is at px - 2.4 pr, so ending the text at px - 2.6 pr leaves a small
        // gap between them.
        right = px - pr * 2.6f;
    }
    draw_label(k.c, k.text, main, (left + right) * 0.5f, mid, int(k.h * 0.36f), kWhite, right - left);
}

void paint_page_arrow(Ctx& k) {
    bool left = k.L.p & 1, anim = k.L.p & 2;
    // Rises from 0 to 1 at half time and falls back. It drives the glow, the lightening and the
    // slide of the chevron together. Without the animation bit it is 0, and the button is painted
    // at rest.
    float push = anim ? std::sin(k.t * kPi) : 0.0f;
    float r = k.s * 0.44f;
    Sdf disc = sdf::circle(k.cx, k.cy, r);
    if (anim) k.c.glow(disc, k.s * 0.2f * push + 2, with_alpha(kWhite, 0.5f * push));
    button_face(k, disc, mix(k.c1, kWhite, 0.4f * push), k.c2, k.cy - r, k.cy + r);
    // The chevron slides in the direction it points, by at most a quarter of the radius.
    float dx = (left ? -1.0f : 1.0f) * r * 0.25f * push;
    k.c.fill(chevron(k.cx + dx + (left ? -r * 0.08f : r * 0.08f), k.cy, r * 0.95f, r * 0.13f, left), kWhite);
}

void paint_eyes_button(Ctx& k) {
    bool down = k.L.p & 1;
    Sdf shape = sdf::rect(k.w * 0.06f, k.h * 0.05f, k.w * 0.94f, k.h * 0.9f, k.s * 0.2f);
    button_face(k, shape, with_alpha(k.c1, 0.85f), with_alpha(k.c2, 0.85f), k.h * 0.05f, k.h * 0.9f);
    icon(k, down ? 21 : 20, k.cx, k.h * 0.47f, k.s * 0.32f, kWhite);
}

Rgba level_colour(int n) {
    const uint32_t cols[10] = {0x3DDC84, 0x3DCBFF, 0x9B6BFF, 0xFF7AC8, 0xFF9F1C,
                               0xFF4D6D, 0x27E8E0, 0xFFD23D, 0x5C7CFF, 0xE0162E};
    // Levels count from 1 and the ten colours repeat, so 1 and 11 share the first. Numbers below 1
    // are raised to 1, which keeps the index from going negative.
    return hex(cols[(std::max(1, n) - 1) % 10]);
}

void paint_tile(Ctx& k) {
    int kind = k.L.p;
    // The level's number comes from the sprite's name and not from the look. It picks the colour
    // of open tiles and is the text on locked ones.
    int n = number_in(k.name);
    std::string label = expand_label(k.L.label, k.name);
    Rgba col = level_colour(n);
    float m = std::max(3.0f, k.s * 0.05f);
    Sdf card = sdf::rect(m, m * 0.6f, k.w - m, k.h - m * 1.4f, std::min(k.s * 0.16f, 20.0f));
    float top = m * 0.6f, bottom = k.h - m * 1.4f, mid = (top + bottom) * 0.5f;
    // Kinds 0, 1, 7, 8 and the default are states of the press and release tile, 2 and 3 are the
    // open and locked click tile, 4 is practice, and 5 and 6 are the empty and the filled
    // completion slot. The slots use their own rectangle with even margins, as they have no
    // shadow.
    switch (kind) {
    case 0:   // open press/release tile: the level number with a play mark
    case 2:   // click tile
        button_face(k, card, lighten(col, 0.25f), darken(col, 0.3f), top, bottom);
        if (kind == 0) {
            draw_label(k.c, k.text, label, k.cx, mid - k.h * 0.06f, int(k.h * 0.42f), kWhite, k.w - 4 * m);
            icon(k, 1, k.cx, bottom - k.h * 0.14f, k.s * 0.09f, with_alpha(kWhite, 0.9f));
        } else {
            draw_label(k.c, k.text, label, k.cx, mid, int(std::min(k.h * 0.3f, k.w * 0.16f)), kWhite, k.w - 4 * m);
        }
        break;
    case 1:   // locked
    case 3:
        button_face(k, card, hex(0x8A93AD), hex(0x454C63), top, bottom);
        icon(k, 9, k.cx, mid - (kind == 1 ? k.h * 0.06f : 0), k.s * 0.26f, with_alpha(hex(0x1A1D2E), 0.85f));
        // Only the press and release tile shows its number under the lock. On the click tile the
        // lock stands alone and is centred.
        if (kind == 1) draw_label(k.c, k.text, std::to_string(n), k.cx, bottom - k.h * 0.14f, int(k.h * 0.16f), kWhite, k.w);
        break;
    case 4:   // practice
        button_face(k, card, hex(0x6FE89A), hex(0x1E9E5A), top, bottom);
        draw_label(k.c, k.text, label, k.cx, mid, int(std::min(k.h * 0.4f, k.w * 0.16f)), kWhite, k.w - 4 * m);
        break;
    case 5: {   // completion slot, empty
        Sdf slot = sdf::rect(m, m, k.w - m, k.h - m, std::min(k.s * 0.2f, 16.0f));
        k.c.fill(slot, with_alpha(hex(0x0B0D18), 0.55f));
        k.c.stroke(slot, 2.0f, with_alpha(kWhite, 0.35f));
        k.c.stroke(sdf::star(k.cx, k.cy, k.s * 0.3f, k.s * 0.13f, 5, 0), 2.0f, with_alpha(kWhite, 0.35f));
        break;
    }
    case 6: {   // completed
        Sdf slot = sdf::rect(m, m, k.w - m, k.h - m, std::min(k.s * 0.2f, 16.0f));
        k.c.glow(slot, k.s * 0.12f, with_alpha(hex(0xFFD23D), 0.5f));
        k.c.fill(slot, paint::vertical(0, hex(0xFFE680), k.h, hex(0xE09B12)));
        k.c.stroke(slot, 2.5f, hex(0x7A4A00));
        Sdf st = sdf::star(k.cx, k.cy, k.s * 0.32f, k.s * 0.14f, 5, 0);
        k.c.fill(st, kWhite);
        k.c.stroke(st, 2.0f, hex(0x7A4A00));
        break;
    }
    case 7:   // open tile pressed
        // Shrinking the card by 2 and starting the gradient 2 lower, with the text 2 pixels down
        // as well, makes the tile look pushed in. The dark text on the light face goes without a
        // shadow.
        button_face(k, sdf::grow(card, -2), hex(0xFFFFFF), hex(0x9BE8FF), top + 2, bottom);
        draw_label(k.c, k.text, label, k.cx, mid + 2, int(k.h * 0.3f), hex(0x1F5FD6), k.w - 4 * m, false);
        break;
    case 8:   // locked tile pressed
        button_face(k, sdf::grow(card, -2), hex(0xFF8A8A), hex(0xB01E30), top + 2, bottom);
        icon(k, 9, k.cx, mid + 2, k.s * 0.26f, kWhite);
        break;
    default:   // released, on the way
        button_face(k, card, hex(0x5A6788), hex(0x2E3650), top, bottom);
        draw_label(k.c, k.text, label, k.cx, mid, int(k.h * 0.3f), with_alpha(kWhite, 0.8f), k.w - 4 * m);
        break;
    }
}

void paint_coin(Ctx& k) {
    int kind = k.L.p;
    float r = k.s * 0.42f;
    bool grey = kind == 3;
    Rgba a = grey ? hex(0xB8C0D6) : k.c1, b = grey ? hex(0x67708A) : k.c2;
    paint_coin_disc(k, k.cx, k.cy, r, a, b, grey);
    // Kinds 4 and 3 return with a star or a tick in place of a label. Kind 2 adds a small round
    // arrow at the upper right and keeps the label, like the other kinds.
    if (kind == 4) {   // the counter's own coin: a star on it
        k.c.fill(sdf::star(k.cx, k.cy, r * 0.5f, r * 0.22f, 5, 0), darken(b, 0.4f));
        return;
    }
    if (grey) { icon(k, 24, k.cx, k.cy, r * 0.8f, darken(b, 0.5f)); return; }
    if (kind == 2) icon(k, 16, k.cx + r * 0.62f, k.cy - r * 0.62f, r * 0.45f, kWhite);
    std::string label = expand_label(k.L.label, k.name);
    if (!label.empty())
        draw_label(k.c, k.text, label, k.cx, k.cy, int(r * (label.size() > 3 ? 0.6f : 0.85f)), darken(b, 0.55f), r * 1.45f, false);
}

void paint_coin_fx(Ctx& k) {
    std::string label = expand_label(k.L.label, k.name);
    float y = k.cy - k.t * k.h * 0.3f;
    // Falls slowly at first and faster later: at half time it is still 0.75, while the coin has
    // risen by 0.15 of the height.
    float alpha = 1.0f - k.t * k.t;
    // Coin and text are painted at full strength on a canvas of their own, then laid down once
    // with alpha. Fading each part by itself would let the layers of the coin show through one
    // another.
    Canvas layer(k.c.width(), k.c.height());
    // A copy of the context with only the canvas replaced, so paint_coin_disc paints on the layer.
    Ctx sub{layer, k.L, k.name, k.w, k.h, k.s, k.cx, k.cy, k.t, k.frame, k.text, k.c1, k.c2, k.c3};
    paint_coin_disc(sub, k.cx - k.w * 0.28f, y, k.s * 0.18f, hex(0xFFE066), hex(0xE09B12), false);
    draw_label(layer, k.text, label, k.cx + k.w * 0.12f, y, int(k.s * 0.42f), k.c1, k.w * 0.6f);
    k.c.draw(layer, 0, 0, 1.0f, alpha);
}

void paint_panel(Ctx& k) {
    float m = 6;
    Sdf card = sdf::rect(m, m, k.w - m, k.h - m, std::min(k.s * 0.08f, 24.0f));
    k.c.shadow(card, 0, 6, 8, with_alpha(hex(0x000000), 0.5f));
    k.c.fill(card, paint::vertical(0, with_alpha(hex(0x1A1F36), 0.94f), k.h, with_alpha(hex(0x0B0E1C), 0.94f)));
    k.c.stroke(card, 3.0f, with_alpha(k.c1, 0.9f));
    std::vector<std::string> lines;
    {
        // Each line of the label is one line of the panel: the first is the heading, the rest are
        // rows. With no label, or an empty one, only the bare card is painted.
        std::stringstream ss(k.L.label ? k.L.label : "");
        std::string line;
        while (std::getline(ss, line)) lines.push_back(line);
    }
    if (lines.empty()) return;
    float head = std::min(k.h * 0.18f, 90.0f);
    // Cutting the bar with the card gives it the card's rounded upper corners.
    Sdf bar = sdf::intersect(card, sdf::rect(0, 0, k.w, m + head));
    k.c.fill(bar, paint::vertical(m, lighten(k.c1, 0.2f), m + head, k.c1));
    draw_label(k.c, k.text, lines[0], k.cx, m + head * 0.5f, int(head * 0.55f), kWhite, k.w - 4 * m);
    size_t rows = lines.size() - 1;
    if (!rows) return;
    float y0 = m + head + k.h * 0.05f, y1 = k.h - m - k.h * 0.05f;
    // Rows share the free height but stand at most 0.12 of the panel apart, so a few rows stay
    // together at the top. With k.h 500 and 5 rows, 348 pixels are free, which would be 69.6 each;
    // the limit makes it 60, and the text 30 high.
    float step = std::min((y1 - y0) / float(rows), k.h * 0.12f);
    float px = std::min(step * 0.5f, 34.0f);
    bool one_column = k.L.p == 1;
    for (size_t i = 0; i < rows; ++i) {
        const std::string& row = lines[i + 1];
        float y = y0 + step * (float(i) + 0.5f);
        auto bar_at = row.find('|');
        // A row such as "Jump|Space" becomes two columns. Without a bar, find gives npos, so a
        // takes the whole row, b stays empty and the row is centred. With L.p at 1 only the part
        // before the bar is shown.
        std::string a = row.substr(0, bar_at), b = bar_at == std::string::npos ? "" : row.substr(bar_at + 1);
        if (one_column || b.empty()) {
            draw_label(k.c, k.text, a, k.cx, y, int(px), hex(0xE8ECFF), k.w - 6 * m);
        } else {
            draw_label(k.c, k.text, a, k.w * 0.3f, y, int(px), lighten(k.c1, 0.55f), k.w * 0.48f);
            draw_label(k.c, k.text, b, k.w * 0.7f, y, int(px * 0.85f), hex(0xE8ECFF), k.w * 0.48f);
        }
    }
}

void paint_banner(Ctx& k) {
    float fold = k.h * 0.3f;
    // The tails reach 1.6 folds inwards while the band begins at 1 fold. The band is painted over
    // them, so they seem to come out from behind it.
    Sdf tails = sdf::unite(sdf::polygon({0, k.h * 0.3f, fold * 1.6f, k.h * 0.3f, fold * 1.6f, k.h * 0.95f, 0, k.h * 0.95f, fold * 0.6f, k.h * 0.62f}),
                           sdf::polygon({k.w, k.h * 0.3f, k.w - fold * 1.6f, k.h * 0.3f, k.w - fold * 1.6f, k.h * 0.95f, k.w, k.h * 0.95f,
                                         k.w - fold * 0.6f, k.h * 0.62f}));
    k.c.fill(tails, darken(k.c1, 0.35f));
    Sdf band = sdf::rect(fold, k.h * 0.1f, k.w - fold, k.h * 0.8f, 6);
    k.c.shadow(band, 0, 5, 6, with_alpha(hex(0x000000), 0.45f));
    k.c.fill(band, paint::vertical(k.h * 0.1f, lighten(k.c1, 0.3f), k.h * 0.8f, darken(k.c1, 0.15f)));
    k.c.stroke(band, 3.0f, darken(k.c1, 0.6f));
    std::string label = expand_label(k.L.label, k.name);
    // Tests for a missing label, not an empty one: a label that expands to nothing leaves the
    // banner blank.
    if (!k.L.label) label = "LEVEL COMPLETE";
    draw_label(k.c, k.text, label, k.cx, k.h * 0.45f, int(k.h * 0.36f), kWhite, k.w - fold * 2.6f);
}

void paint_decor(Ctx& k) {
    // The rays stand 30 degrees apart and a loop turns them by exactly 30, so each ends where its
    // neighbour began and the loop has no jump.
    float rot = k.t * 30.0f;
    for (int i = 0; i < 12; ++i) {
        float a = rad(rot + 30.0f * float(i));
        Sdf ray = tri(k.cx, k.cy, k.cx + std::cos(a - 0.09f) * k.s * 0.5f, k.cy + std::sin(a - 0.09f) * k.s * 0.5f,
                      k.cx + std::cos(a + 0.09f) * k.s * 0.5f, k.cy + std::sin(a + 0.09f) * k.s * 0.5f);
        k.c.fill(ray, with_alpha(k.c1, 0.35f));
    }
    Sdf st = sdf::star(k.cx, k.cy, k.s * 0.3f, k.s * 0.13f, 5, 0);
    k.c.glow(st, k.s * 0.15f, with_alpha(k.c1, 0.5f));
    k.c.fill(st, paint::vertical(k.cy - k.s * 0.3f, kWhite, k.cy + k.s * 0.3f, k.c1));
}

void paint_logo(Ctx& k) {
    // The absolute value turns one sine wave into two hops per loop, highest at a quarter and at
    // three quarters.
    float bounce = std::fabs(std::sin(k.t * 2 * kPi));
    float size = k.s * 0.3f;
    // At rest the cube's lower edge is at 0.55 of the height, just above the centre of its shadow
    // at 0.56. A hop lifts it by up to 0.15 of the height, while the shadow narrows from 0.6 to
    // 0.4 of the cube's size.
    float x = k.cx - size * 0.5f, y = k.h * 0.55f - size - bounce * k.h * 0.15f;
    Look body = look_for("NORMAL");
    Canvas c = paint_look(body, "NORMAL", int(size), int(size), 0, 1, nullptr);
    k.c.fill(sdf::ellipse(k.cx, k.h * 0.56f, size * (0.6f - bounce * 0.2f), size * 0.08f), with_alpha(hex(0x000000), 0.4f));
    k.c.draw(c, x, y);
    draw_label(k.c, k.text, "CUBE CADENCE", k.cx, k.h * 0.75f, int(k.h * 0.16f), kWhite, k.w * 0.95f);
}

void paint_crate(Ctx& k) {
    Sdf b = sdf::rect(k.w * 0.06f, k.h * 0.06f, k.w * 0.94f, k.h * 0.94f, k.s * 0.12f);
    k.c.fill(b, paint::vertical(0, lighten(k.c1, 0.2f), k.h, darken(k.c1, 0.2f)));
    k.c.stroke(b, 2.0f, k.c3);
    k.c.stroke(sdf::regular(k.cx, k.cy, k.s * 0.22f, 4, 0), 2.0f, with_alpha(k.c2, 0.8f));
}

}  // namespace

// Centres a text on (cx, cy) and makes it smaller until it fits max_w. Nothing is drawn without a
// rasteriser, for an empty text or for a size below 4 pixels, so painters can call it without
// checking first.
void draw_label(Canvas& c, TextRaster* text, const std::string& s, float cx, float cy, int px, Rgba colour,
                float max_w, bool shadow) {
    if (!text || s.empty() || px < 4) return;
    std::vector<uint8_t> m;
    int w = 0, h = 0;
    for (int tries = 0; tries < 8; ++tries) {
        if (!text->raster(s, px, m, w, h)) return;
        if (float(w) <= max_w || px <= 6) break;
        // Scales the size by how far the text is too wide: 300 pixels at size 40 with room for 200
        // gives 26. The text is measured again afterwards, as widths needn't shrink in exact
        // proportion. At size 6 it is taken even if still too wide.
        px = std::max(6, int(float(px) * max_w / float(w)));
    }
    int x = int(std::round(cx - float(w) * 0.5f)), y = int(std::round(cy - float(h) * 0.5f));
    // The shadow has to go first, under the text. It drops by a fourteenth of the size, at least
    // one pixel, and its alpha follows the text's, so faint text doesn't get a heavy shadow.
    if (shadow) c.mask(m, w, h, x, y + std::max(1, px / 14), with_alpha(hex(0x000000), 0.45f * colour.a));
    c.mask(m, w, h, x, y, colour);
}

// Tells which looks differ from frame to frame. A painter that starts to read k.t or k.frame has
// to be listed here as well. Flash is listed although its picture is the same for each frame,
// because its fading is done over the frames.
bool animated(const Look& l) {
    switch (l.art) {
    case Art::SpikyBall: case Art::Saw: case Art::Pacman: case Art::Ghost: case Art::Eyes: case Art::Teleport:
    case Art::Portal: case Art::Orb: case Art::CoinCube: case Art::Light: case Art::Flame: case Art::PageArrow:
    case Art::CoinFx: case Art::Flash: case Art::Logo: case Art::Decor: case Art::Ship:
        return true;
    default:
        return false;
    }
}

Canvas paint_look(const Look& look, std::string_view name, int w, int h, int frame, int frames, TextRaster* text) {
    Canvas c(w, h);
    // A count of 0 or less becomes 1, which keeps the remainder and the division below from
    // dividing by zero.
    frames = std::max(1, frames);
    float fw = float(c.width()), fh = float(c.height());
    // The frame number wraps round: frame 5 of 4 is painted as frame 1, with phase 0.25. Width and
    // height are read back from the canvas, so painters work with the size it really has.
    Ctx k{c, look, name, fw, fh, std::min(fw, fh), fw * 0.5f, fh * 0.5f,
          frames > 1 ? float(frame % frames) / float(frames) : 0.0f, frame % frames, text,
          hex(look.c1), hex(look.c2), hex(look.c3)};
    // There is no default, so an art without a case gives back the canvas as it was made, the same
    // as Art::None.
    switch (look.art) {
    case Art::None: break;
    case Art::Crate: paint_crate(k); break;
    case Art::Block: paint_block(k); break;
    case Art::Spike: paint_spike(k); break;
    case Art::SpikyBall: paint_spiky_ball(k); break;
    case Art::Saw: paint_saw(k); break;
    case Art::Goo: paint_goo(k); break;
    case Art::Pacman: paint_pacman(k); break;
    case Art::Ghost: paint_ghost(k); break;
    case Art::Pellet: paint_pellet(k); break;
    case Art::Square: paint_square(k); break;
    case Art::Cube: paint_cube(k); break;
    case Art::Saucer: paint_saucer(k); break;
    case Art::Wave: paint_wave(k); break;
    case Art::Ship: paint_ship(k); break;
    case Art::Ball: paint_ball(k); break;
    case Art::Hold: paint_hold(k); break;
    case Art::Eyes: paint_eyes(k); break;
    case Art::Teleport: paint_teleport(k); break;
    case Art::Portal: paint_portal(k); break;
    case Art::SpeedPortal: paint_speed_portal(k); break;
    case Art::Orb: paint_orb(k); break;
    case Art::Pad: paint_pad(k); break;
    case Art::Trigger: paint_trigger(k); break;
    case Art::Checkpoint: paint_checkpoint(k); break;
    case Art::CoinCube: paint_coin_cube(k); break;
    case Art::Heart: paint_heart(k); break;
    case Art::Star: paint_star(k); break;
    case Art::Arrow: paint_arrow(k); break;
    case Art::Light: paint_light(k); break;
    case Art::Flame: paint_flame(k); break;
    case Art::Dot: paint_dot(k); break;
    case Art::Shape: paint_shape(k); break;
    case Art::Note: paint_note(k); break;
    case Art::Lane: paint_lane(k); break;
    case Art::Trail: paint_trail(k); break;
    case Art::Button: paint_button(k); break;
    case Art::PageArrow: paint_page_arrow(k); break;
    case Art::EyesButton: paint_eyes_button(k); break;
    case Art::Tile: paint_tile(k); break;
    case Art::Coin: paint_coin(k); break;
    case Art::CoinFx: paint_coin_fx(k); break;
    case Art::Panel: paint_panel(k); break;
    case Art::Banner: paint_banner(k); break;
    case Art::Decor: paint_decor(k); break;
    // The rectangle goes a pixel beyond the canvas on each side, so none of its edges falls inside
    // and the colour is even right up to the border.
    case Art::Flash: {
        // Drawn as one plain texture; the renderer fades it over the frames.
        c.fill(sdf::rect(-1, -1, fw + 1, fh + 1), k.c1);
        break;
    }
    case Art::Logo: paint_logo(k); break;
    }
    return c;
}

// Looks the sprite up by name and also passes the name on, since button, tile and coin labels and
// the level numbers are worked out from it.
Canvas paint_sprite(std::string_view name, int w, int h, int frame, int frames, TextRaster* text) {
    return paint_look(look_for(name), name, w, h, frame, frames, text);
}

}  // namespace gfx
