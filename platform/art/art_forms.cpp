// Player forms.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace gfx::kit {

namespace {

// Paints the player forms, one recipe per form, from the Ctx that paint_into fills. In most
// recipes the bits of k.L.p pick the variant, with bit 1 turning the form over or pointing it the
// other way; paint_eyes reads p as a plain number instead. The usual order is glow, gradient body,
// dark outline, details and then edge, which goes to the rim canvas and so stays above the body
// and out of reach of the blend colour. Most measures are fractions of the canvas, so a form
// scales with it; cube_face is the part of paint_cube that draws inside the body.
void cube_face(Ctx& k, float x0, float y0, float size, bool upside, bool mini, Rgba inner) {
    float m = size * 0.2f;
    Sdf in = sdf::rect(x0 + m, y0 + m, x0 + size - m, y0 + size - m, size * 0.05f);
    k.c.fill(in, paint::vertical(y0 + m, lighten(inner, 0.25f), y0 + size - m, inner));
    k.c.stroke(in, std::max(1.2f, size * 0.03f), with_alpha(kInk, 0.75f));
    // Mirrors a height about the face's middle: with y0 10 and size 40, the eye line at 26.8 moves
    // to 33.2. Only the features' centres go through it; the inner square is symmetrical and needs
    // no flip.
    auto fy = [&](float y) { return upside ? (2 * y0 + size - y) : y; };
    float er = size * (mini ? 0.07f : 0.065f);
    for (float side : {-1.0f, 1.0f}) {
        float ex = x0 + size * 0.5f + side * size * 0.15f;
        float ey = fy(y0 + size * 0.42f);
        k.c.fill(sdf::rect(ex - er, ey - er * 1.3f, ex + er, ey + er * 1.3f, er * 0.4f), kInk);
        // The glint sits up and left of the eye's centre, or down and left when the face is upside
        // down, so it turns with the face. Mini faces have neither glint nor mouth.
        if (!mini) k.c.fill(sdf::circle(ex - er * 0.35f, ey - er * 0.6f * (upside ? -1 : 1), er * 0.35f), kWhite);
    }
    if (!mini) {
        float my = fy(y0 + size * 0.62f);
        k.c.fill(sdf::rect(x0 + size * 0.36f, my - size * 0.025f, x0 + size * 0.64f, my + size * 0.025f, 1), kInk);
    }
}

}  // namespace

void paint_cube(Ctx& k) {
    bool upside = k.L.p & 1, hang = k.L.p & 2, mini = k.L.p & 4;
    // A hanging cube shrinks to make room for its ring. At k.s 60 the inset is 10.2 and the body
    // comes out at 60 - 20.4 - 2 = 37.6 wide; the last 2 leave a pixel free on each side.
    float inset = hang ? k.s * 0.17f : 0.0f;
    // Ring and hook are painted before the body, so the cube covers whatever reaches under it. The
    // hook runs from the ring's side to the bottom edge when upside down and to the top edge
    // otherwise.
    if (hang) {
        Sdf ring = sdf::ring(sdf::circle(k.cx, k.cy, k.s * 0.44f), k.s * 0.07f);
        k.c.glow(ring, k.s * 0.08f, with_alpha(k.c2, 0.5f));
        k.c.fill(ring, k.c2);
        // The hook the cube hangs by.
        k.c.fill(sdf::segment(k.cx, upside ? k.h - inset : inset, k.cx, upside ? k.h - 2 : 2, k.s * 0.04f), k.c2);
        edge(k, ring, 0, lighten(k.c2, 0.75f));
    }
    float size = k.s - 2 * inset - 2;
    float x0 = (k.w - size) * 0.5f, y0 = (k.h - size) * 0.5f;
    Sdf outer = sdf::rect(x0, y0, x0 + size, y0 + size, size * 0.1f);
    // The small ones glow wider, so they are as easy to follow as the cube.
    k.c.glow(outer, k.s * (mini ? 0.16f : 0.06f), with_alpha(lighten(k.c1, 0.3f), mini ? 0.6f : 0.35f));
    glossy(k, outer, k.c1, std::max(1.5f, size * 0.05f), y0, y0 + size);
    // c2 is already the colour of the ring and the hook, so a hanging cube's inner square takes a
    // light c1 to stand apart from them.
    Rgba inner = hang ? lighten(k.c1, 0.5f) : k.c2;
    cube_face(k, x0, y0, size, upside, mini, inner);
    if (upside) {   // a small notch on top says "falls up"
        float ny = y0 + size * 0.08f;
        k.c.fill(tri(k.cx - size * 0.08f, ny + size * 0.06f, k.cx, ny - size * 0.02f, k.cx + size * 0.08f, ny + size * 0.06f),
                 with_alpha(kInk, 0.7f));
    }
    edge(k, outer, 0, lighten(k.c1, 0.75f));
}

void paint_saucer(Ctx& k) {
    bool upside = k.L.p & 1, mini = k.L.p & 4;
    // Shapes are written once, right way up, and F mirrors them over the canvas height. Points and
    // gradient positions that don't pass through F, such as gy and ly below, have to be mirrored
    // by hand.
    auto F = [&](Sdf s) { return upside ? sdf::flip_y(s, k.h) : s; };
    // The ellipse is cut off at 0.52 of the height. The disc, painted later, reaches up to 0.43 in
    // the middle and covers the flat cut.
    Sdf dome = F(sdf::intersect(sdf::ellipse(k.cx, k.h * 0.46f, k.w * 0.24f, k.h * 0.28f), sdf::rect(0, 0, k.w, k.h * 0.52f)));
    Sdf disc = F(sdf::ellipse(k.cx, k.h * 0.60f, k.w * 0.47f, k.h * 0.17f));
    Sdf rim = F(sdf::ellipse(k.cx, k.h * 0.66f, k.w * 0.34f, k.h * 0.10f));
    k.c.glow(sdf::unite(dome, disc), k.s * (mini ? 0.2f : 0.08f), with_alpha(lighten(k.c1, 0.3f), mini ? 0.6f : 0.4f));
    k.c.fill(dome, paint::vertical(upside ? k.h : 0, with_alpha(k.c2, 0.95f), k.h * 0.5f, with_alpha(lighten(k.c1, 0.4f), 0.9f)));
    k.c.stroke(dome, 1.5f, darken(k.c1, 0.7f));
    float gx = k.cx - k.w * 0.08f, gy = upside ? k.h - k.h * 0.34f : k.h * 0.34f;
    k.c.fill(sdf::ellipse(gx, gy, k.w * 0.05f, k.h * 0.07f), with_alpha(kWhite, 0.8f));
    glossy(k, disc, k.c1, std::max(1.5f, k.s * 0.045f), upside ? k.h * 0.8f : k.h * 0.43f, upside ? k.h * 0.43f : k.h * 0.8f);
    k.c.fill(rim, with_alpha(darken(k.c1, 0.45f), 0.8f));
    for (int i = -1; i <= 1; ++i) {
        float lx = k.cx + float(i) * k.w * 0.24f;
        // 0.60 of the height becomes 0.40 when upside down, which keeps the lamps on the disc's
        // centre line.
        float ly = upside ? k.h - k.h * 0.60f : k.h * 0.60f;
        k.c.fill(sdf::circle(lx, ly, k.s * 0.045f), i == 0 ? kWhite : lighten(k.c2, 0.5f));
    }
    // One outline round the joined shape, so no bright line crosses where the dome meets the disc.
    edge(k, sdf::unite(dome, disc), 0, lighten(k.c1, 0.75f));
}

void paint_wave(Ctx& k) {
    bool down = k.L.p & 1;
    // Bit 4 wins over bit 2: 72 degrees with it, 60 with bit 2 alone, 45 with neither. Bit 1 only
    // changes the sign, for a dart that heads down.
    float slope = (k.L.p & 4) ? 72.0f : ((k.L.p & 2) ? 60.0f : 45.0f);
    float a = rad(down ? -slope : slope);
    float dx = std::cos(a), dy = -std::sin(a);
    // (px, py) is the heading turned by a right angle; the wings and the core are laid out along
    // it, so the dart keeps its proportions at every slope.
    float px = -dy, py = dx;
    float len = k.s * 0.46f;
    float tipx = k.cx + dx * len, tipy = k.cy + dy * len;
    // The tail lies 0.62 of len behind the centre and the tip a full len ahead: at k.s 50 that is
    // about 14 and 23 pixels.
    float bx = k.cx - dx * len * 0.62f, by = k.cy - dy * len * 0.62f;
    float wing = k.s * 0.27f;
    // An arrowhead: long nose, short swept wings, a notch at the back.
    Sdf dart = sdf::grow(sdf::polygon({tipx, tipy, bx + px * wing, by + py * wing, k.cx - dx * len * 0.3f, k.cy - dy * len * 0.3f,
                                       bx - px * wing, by - py * wing}),
                         -1.0f);
    dart = sdf::grow(dart, 1.0f);
    // A small form: a wide bright glow and a light body, never a dark arrow.
    k.c.glow(dart, k.s * 0.26f, with_alpha(lighten(k.c1, 0.3f), 0.65f));
    // The gradient runs along the heading, from the tail to a lighter tip, and so turns with the
    // dart.
    k.c.fill(dart, paint::linear(bx, by, k.c1, tipx, tipy, lighten(k.c1, 0.6f)));
    k.c.stroke(dart, std::max(1.5f, k.s * 0.045f), darken(k.c1, 0.75f));
    Sdf core = sdf::polygon({tipx - dx * len * 0.25f, tipy - dy * len * 0.25f,
                             k.cx - dx * len * 0.2f + px * wing * 0.35f, k.cy - dy * len * 0.2f + py * wing * 0.35f,
                             k.cx - dx * len * 0.2f - px * wing * 0.35f, k.cy - dy * len * 0.2f - py * wing * 0.35f});
    k.c.fill(core, with_alpha(k.c2, 0.9f));
    // Passes its own width instead of 0, for a heavier line than edge would choose: at k.s 40 it
    // is 2.4, where the default would give 2.
    edge(k, dart, std::clamp(k.s * 0.06f, 2.0f, 3.0f), lighten(k.c1, 0.75f));
}

void paint_ship(Ctx& k) {
    bool upside = k.L.p & 1;
    auto F = [&](Sdf s) { return upside ? sdf::flip_y(s, k.h) : s; };
    float w = k.w, h = k.h;
    Sdf hull = F(sdf::polygon({w * 0.98f, h * 0.55f, w * 0.70f, h * 0.30f, w * 0.22f, h * 0.30f, w * 0.10f, h * 0.42f,
                               w * 0.10f, h * 0.78f, w * 0.30f, h * 0.86f, w * 0.78f, h * 0.80f}));
    Sdf fin = F(sdf::polygon({w * 0.10f, h * 0.42f, w * 0.02f, h * 0.06f, w * 0.30f, h * 0.30f}));
    Sdf cockpit = F(sdf::ellipse(w * 0.58f, h * 0.40f, w * 0.13f, h * 0.14f));
    // The flame's tip jumps 2 pixels between even and odd frames. That works only while animated
    // lists Art::Ship, since a single painted frame would show it still.
    Sdf flame = F(sdf::polygon({w * 0.10f, h * 0.50f, -w * 0.02f + float(k.frame % 2) * 2.0f, h * 0.62f, w * 0.10f, h * 0.72f}));
    k.c.glow(hull, k.s * 0.15f, with_alpha(k.c1, 0.35f));
    k.c.fill(flame, hex(0xFFC83D));
    // Flame and fin come before the hull, which covers the places where they join it.
    k.c.fill(fin, darken(k.c1, 0.25f));
    k.c.stroke(fin, 1.5f, darken(k.c1, 0.75f));
    // The gradient's ends are swapped when upside down, so the light side turns over with the
    // hull.
    glossy(k, hull, k.c1, std::max(1.5f, k.s * 0.05f), upside ? h : 0, upside ? 0 : h);
    k.c.fill(F(sdf::rect(w * 0.25f, h * 0.60f, w * 0.80f, h * 0.66f)), with_alpha(k.c2, 0.7f));
    k.c.fill(cockpit, paint::vertical(h * 0.26f, with_alpha(k.c2, 1.0f), h * 0.54f, lighten(k.c1, 0.3f)));
    k.c.stroke(cockpit, 1.2f, darken(k.c1, 0.75f));
    // The flame is left out of the outline, so its flicker never moves the rim; it stays on the
    // body and takes the blend colour.
    edge(k, sdf::unite(hull, fin), 0, lighten(k.c1, 0.75f));
}

void paint_ball(Ctx& k) {
    bool up = k.L.p & 1, sw = k.L.p & 2;
    float r = k.s * 0.46f;
    Sdf ball = sdf::circle(k.cx, k.cy, r);
    k.c.glow(ball, k.s * 0.08f, with_alpha(k.c1, 0.4f));
    // The highlight's centre is up and left of the ball's, which makes the flat circle look round.
    k.c.fill(ball, paint::radial(k.cx - r * 0.35f, k.cy - r * 0.35f, r * 1.6f, lighten(k.c1, 0.55f), darken(k.c1, 0.25f)));
    if (sw) {   // switcher: split halves
        // Cutting the half out of the ball itself makes the dark part follow its curve. An upward
        // ball darkens the top half, a downward one the bottom.
        Sdf half = sdf::intersect(ball, sdf::rect(0, up ? 0 : k.cy, k.w, up ? k.cy : k.h));
        k.c.fill(half, with_alpha(darken(k.c1, 0.35f), 0.8f));
    }
    k.c.stroke(ball, std::max(1.5f, k.s * 0.05f), darken(k.c1, 0.75f));
    k.c.stroke(sdf::circle(k.cx, k.cy, r * 0.62f), std::max(1.5f, k.s * 0.04f), with_alpha(k.c2, 0.9f));
    Sdf arr = arrow(k.cx, k.cy, r * 0.9f, r * 0.22f, up ? 90.0f : 270.0f);
    k.c.fill(arr, kInk);
    // A switcher gets a second, thinner arrow the opposite way, drawn over the dark one so that
    // both directions can be read.
    if (sw) k.c.fill(arrow(k.cx, k.cy, r * 0.9f, r * 0.1f, up ? 270.0f : 90.0f), with_alpha(kWhite, 0.7f));
    edge(k, ball, 0, lighten(k.c1, 0.75f));
}

void paint_hold(Ctx& k) {
    bool pulled_up = k.L.p & 1, moving = k.L.p & 2;
    // The two flags work as an exclusive or, so moving reverses the arrow: pulled up and at rest
    // points up, pulled up and moving points down.
    bool arrow_up = pulled_up != moving;
    Sdf body = sdf::rect(k.w * 0.14f, k.h * 0.04f, k.w * 0.86f, k.h * 0.96f, k.s * 0.3f);
    // Small capsules: a wide glow, brighter while held.
    k.c.glow(body, k.s * 0.22f, with_alpha(lighten(k.c1, 0.3f), moving ? 0.75f : 0.55f));
    glossy(k, body, k.c1, std::max(1.5f, k.s * 0.05f), 0, k.h);
    k.c.fill(sdf::rect(k.w * 0.3f, k.h * 0.16f, k.w * 0.7f, k.h * 0.84f, k.s * 0.18f), with_alpha(k.c2, 0.85f));
    float dir = arrow_up ? -1.0f : 1.0f;
    int n = moving ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        // Spreads the chevrons evenly about the centre. One sits exactly on it; two at k.s 50 sit
        // 5 pixels above and below.
        float y = k.cy + dir * (float(i) - 0.5f * float(n - 1)) * k.s * 0.2f;
        float size = k.s * 0.22f;
        // The middle point lies ahead of both ends in the direction of dir, so the V points up for
        // -1 and down for 1.
        Sdf ch = sdf::unite(sdf::segment(k.cx - size, y - dir * size * 0.5f, k.cx, y + dir * size * 0.5f, k.s * 0.05f),
                            sdf::segment(k.cx, y + dir * size * 0.5f, k.cx + size, y - dir * size * 0.5f, k.s * 0.05f));
        k.c.fill(ch, kInk);
    }
    edge(k, body, 0, lighten(k.c1, 0.75f));
}

void paint_eyes(Ctx& k) {
    int look = k.L.p;
    // 1 looks up, 2 looks down, and other values look straight ahead.
    float lookdy = look == 1 ? -1.0f : (look == 2 ? 1.0f : 0.0f);
    float wob = float(k.frame % 2) * 0.03f;
    for (float side : {-1.0f, 1.0f}) {
        float ex = k.cx + side * k.w * 0.22f, ey = k.cy;
        Sdf ball = sdf::ellipse(ex, ey, k.w * 0.2f, k.h * 0.3f);
        k.c.glow(ball, k.s * 0.08f, with_alpha(k.c2, 0.4f));
        k.c.fill(ball, paint::radial(ex - 4, ey - 6, k.s * 0.35f, kWhite, hex(0xC8D0E8)));
        k.c.stroke(ball, 2.0f, kInk);
        // The wobble is scaled by lookdy, so eyes looking ahead stay still. Looking up at a height
        // of 40, the iris shifts 5.6 pixels on even frames and 6.8 on odd ones.
        float iy = ey + lookdy * k.h * (0.14f + wob), ix = ex + k.w * 0.03f;
        k.c.fill(sdf::circle(ix, iy, k.s * 0.11f), k.c2);
        k.c.fill(sdf::circle(ix, iy, k.s * 0.055f), kInk);
        k.c.fill(sdf::circle(ix - k.s * 0.035f, iy - k.s * 0.04f, k.s * 0.025f), kWhite);
        edge(k, ball, 0, lighten(k.c2, 0.75f));
    }
}

void paint_teleport(Ctx& k) {
    bool hidden = k.L.p & 1;
    Sdf body = sdf::rect(k.w * 0.08f, k.h * 0.08f, k.w * 0.92f, k.h * 0.92f, k.s * 0.14f);
    // The hidden variant returns early, so it has no glow, swirl or movement.
    if (hidden) {
        k.c.stroke(body, 2.0f, with_alpha(k.c1, 0.35f));
        k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.1f), with_alpha(k.c1, 0.25f));
        // Faint inside, but its outline says where the next swap lands.
        edge(k, body, 2.0f, lighten(k.c1, 0.6f));
        return;
    }
    k.c.glow(body, k.s * 0.16f, with_alpha(k.c1, 0.5f));
    glossy(k, body, k.c1, std::max(1.5f, k.s * 0.05f), 0, k.h);
    // Uses k.frame and not k.t, so the turn per frame is the same whatever the sprite's frame
    // count.
    float rot = float(k.frame) * 20.0f;
    Sdf swirl = sdf::ring(sdf::circle(k.cx, k.cy, k.s * 0.22f), k.s * 0.07f);
    // The cutting bar reaches from the centre upwards only, which opens a single gap in the ring;
    // at full height it would open two.
    swirl = sdf::cut(swirl, sdf::rotate(sdf::rect(k.cx - 2, 0, k.cx + 2, k.cy), k.cx, k.cy, rot));
    k.c.fill(swirl, k.c2);
    k.c.fill(sdf::circle(k.cx, k.cy, k.s * 0.07f), kWhite);
    edge(k, body, 0, lighten(k.c1, 0.75f));
}

}  // namespace gfx::kit
