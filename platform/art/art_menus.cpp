// Menus: buttons, tiles, panels, banners and the logo.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace gfx::kit {

namespace {

// Paints the menu art and works out where button text goes. layout_button measures the face,
// label, price and coin; paint_button paints from that result and button_text returns the same
// one, so measured and painted boxes match. icon and button_face are shared by the buttons, tiles
// and arrows. k.L.p means something different per recipe: an icon id with flags for a button, a
// kind number for a tile or coin. Faces are painted before their icons and text, which must lie on
// top.
void icon(Ctx& k, int id, float x, float y, float r, Rgba ink, Rgba hole = hex(0x1A1D2E)) {
    switch (id) {
    case IPlay: k.c.fill(tri(x - r * 0.45f, y - r * 0.6f, x + r * 0.65f, y, x - r * 0.45f, y + r * 0.6f), ink); break;
    case IGear: {
        // An eight-pointed star with a round hole; cutting it with a circle of 0.7 r, just inside
        // the points at 0.75 r, blunts them into teeth.
        Sdf gear = sdf::cut(sdf::star(x, y, r * 0.75f, r * 0.55f, 8, 0), sdf::circle(x, y, r * 0.25f));
        k.c.fill(sdf::intersect(gear, sdf::circle(x, y, r * 0.7f)), ink);
        break;
    }
    case IInfo:
        k.c.fill(sdf::circle(x, y - r * 0.5f, r * 0.15f), ink);
        k.c.fill(sdf::rect(x - r * 0.12f, y - r * 0.2f, x + r * 0.12f, y + r * 0.6f, 1), ink);
        break;
    case IExit:
        k.c.fill(sdf::unite(sdf::segment(x - r * 0.45f, y - r * 0.45f, x + r * 0.45f, y + r * 0.45f, r * 0.13f),
                            sdf::segment(x - r * 0.45f, y + r * 0.45f, x + r * 0.45f, y - r * 0.45f, r * 0.13f)), ink);
        break;
    case IBack: case ILeft: k.c.fill(chevron(x, y, r * 1.1f, r * 0.13f, true), ink); break;
    case IRight: k.c.fill(chevron(x, y, r * 1.1f, r * 0.13f, false), ink); break;
    case ILink:
        k.c.fill(sdf::ring(sdf::rect(x - r * 0.7f, y - r * 0.28f, x + r * 0.05f, y + r * 0.28f, r * 0.28f), r * 0.14f), ink);
        k.c.fill(sdf::ring(sdf::rect(x - r * 0.05f, y - r * 0.28f, x + r * 0.7f, y + r * 0.28f, r * 0.28f), r * 0.14f), ink);
        break;
    case IVideo:
        k.c.fill(sdf::rect(x - r * 0.7f, y - r * 0.48f, x + r * 0.7f, y + r * 0.48f, r * 0.2f), ink);
        // hole is painted over the ink, not cut through it, so a caller has to pass a colour that
        // matches what lies behind the icon. paint_button passes c2.
        k.c.fill(tri(x - r * 0.2f, y - r * 0.25f, x + r * 0.3f, y, x - r * 0.2f, y + r * 0.25f), hole);
        break;
    case ICoin: k.c.stroke(sdf::circle(x, y, r * 0.5f), r * 0.16f, ink); break;
    case ILock:
        k.c.fill(sdf::rect(x - r * 0.45f, y - r * 0.05f, x + r * 0.45f, y + r * 0.6f, r * 0.1f), ink);
        // Everything below the ring's centre is cut away to leave the shackle's arch. The two
        // small bars that follow stand at the ring's radius, 0.3 r to either side, and carry it
        // down into the lock's body.
        k.c.fill(sdf::cut(sdf::ring(sdf::circle(x, y - r * 0.1f, r * 0.3f), r * 0.13f), sdf::rect(x - r, y - r * 0.1f, x + r, y + r)), ink);
        k.c.fill(sdf::rect(x - r * 0.43f, y - r * 0.1f, x - r * 0.17f, y), ink);
        k.c.fill(sdf::rect(x + r * 0.17f, y - r * 0.1f, x + r * 0.43f, y), ink);
        break;
    case IHeart: k.c.fill(sdf::heart(x, y, r * 1.3f), ink); break;
    case IBubble:
        k.c.fill(sdf::unite(sdf::ellipse(x, y - r * 0.1f, r * 0.7f, r * 0.5f), tri(x - r * 0.4f, y + r * 0.2f, x - r * 0.5f, y + r * 0.7f, x, y + r * 0.3f)), ink);
        break;
    case IHome:
        k.c.fill(sdf::unite(tri(x - r * 0.7f, y - r * 0.05f, x, y - r * 0.7f, x + r * 0.7f, y - r * 0.05f),
                            sdf::rect(x - r * 0.48f, y - r * 0.1f, x + r * 0.48f, y + r * 0.6f)), ink);
        break;
    case IStar: k.c.fill(sdf::star(x, y, r * 0.72f, r * 0.3f, 5, 0), ink); break;
    case IWindow: k.c.stroke(sdf::rect(x - r * 0.5f, y - r * 0.35f, x + r * 0.5f, y + r * 0.35f, 2), r * 0.14f, ink); break;
    case IFull:
        // The signs mirror one corner bracket into four; from its corner at 0.6 r, the arms run
        // back to 0.2 r.
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                k.c.fill(sdf::unite(sdf::segment(x + sx * r * 0.6f, y + sy * r * 0.6f, x + sx * r * 0.2f, y + sy * r * 0.6f, r * 0.1f),
                                    sdf::segment(x + sx * r * 0.6f, y + sy * r * 0.6f, x + sx * r * 0.6f, y + sy * r * 0.2f, r * 0.1f)), ink);
        break;
    case IReset:
        // A wedge is cut from the upper right of the ring, and the arrowhead that follows is
        // placed at that gap.
        k.c.fill(sdf::cut(sdf::ring(sdf::circle(x, y, r * 0.5f), r * 0.15f), tri(x, y, x + r, y - r, x + r, y)), ink);
        k.c.fill(tri(x + r * 0.25f, y - r * 0.75f, x + r * 0.75f, y - r * 0.5f, x + r * 0.3f, y - r * 0.2f), ink);
        break;
    case IKeys:
        k.c.fill(sdf::rect(x - r * 0.75f, y - r * 0.4f, x + r * 0.75f, y + r * 0.4f, r * 0.35f), ink);
        // Two crossed bars make a direction pad and a dot makes a button, in the hole colour over
        // the solid pad.
        k.c.fill(sdf::rect(x - r * 0.5f, y - r * 0.06f, x - r * 0.18f, y + r * 0.06f), hole);
        k.c.fill(sdf::rect(x - r * 0.4f, y - r * 0.16f, x - r * 0.28f, y + r * 0.16f), hole);
        k.c.fill(sdf::circle(x + r * 0.35f, y, r * 0.1f), hole);
        break;
    case IPerson:
        k.c.fill(sdf::circle(x, y - r * 0.3f, r * 0.28f), ink);
        // The ellipse is clipped at y and at y + 0.6 r, so the shoulders end in a flat base.
        k.c.fill(sdf::intersect(sdf::ellipse(x, y + r * 0.55f, r * 0.55f, r * 0.5f), sdf::rect(x - r, y, x + r, y + r * 0.6f)), ink);
        break;
    case ITrophy:
        k.c.fill(sdf::unite(sdf::intersect(sdf::circle(x, y - r * 0.35f, r * 0.5f), sdf::rect(x - r, y - r * 0.35f, x + r, y + r)),
                            sdf::rect(x - r * 0.5f, y - r * 0.65f, x + r * 0.5f, y - r * 0.35f)), ink);
        k.c.fill(sdf::rect(x - r * 0.08f, y + r * 0.1f, x + r * 0.08f, y + r * 0.45f), ink);
        k.c.fill(sdf::rect(x - r * 0.35f, y + r * 0.45f, x + r * 0.35f, y + r * 0.6f, 1), ink);
        break;
    case IUp: k.c.fill(arrow(x, y, r * 1.3f, r * 0.3f, 90), ink); break;
    case IDown: k.c.fill(arrow(x, y, r * 1.3f, r * 0.3f, 270), ink); break;
    case ICheck:
        k.c.fill(sdf::unite(sdf::segment(x - r * 0.5f, y, x - r * 0.1f, y + r * 0.4f, r * 0.14f),
                            sdf::segment(x - r * 0.1f, y + r * 0.4f, x + r * 0.55f, y - r * 0.4f, r * 0.14f)), ink);
        break;
    // An id without a case paints nothing and is not an error.
    default: break;
    }
}


// top and bottom are colours, while y0 and y1 say where the gradient starts and ends; y0 and y1
// also place the gloss, so they should match the shape's own extent.
void button_face(Ctx& k, const Sdf& shape, Rgba top, Rgba bottom, float y0, float y1) {
    // The shadow drops by 6% of the shorter side, never less than 3 pixels, so the layout has to
    // leave room under the face.
    float depth = std::max(3.0f, k.s * 0.06f);
    k.c.shadow(shape, 0, depth, 4.0f, with_alpha(hex(0x000000), 0.45f));
    k.c.fill(shape, paint::vertical(y0, top, y1, bottom));
    // Glassy top half.
    Sdf gloss = sdf::intersect(sdf::grow(shape, -3), sdf::rect(0, y0, k.w, y0 + (y1 - y0) * 0.48f));
    k.c.fill(gloss, with_alpha(kWhite, 0.16f));
    // Comes after the gloss so the outline stays dark all round. The thin light line that follows
    // is moved inwards by about the outline's width: at k.s 80 both measures are 4.
    k.c.stroke(shape, std::max(2.0f, k.s * 0.05f), darken(bottom, 0.55f));
    k.c.stroke(sdf::grow(shape, -std::max(2.5f, k.s * 0.05f)), 1.2f, with_alpha(kWhite, 0.35f));
}

}  // namespace

namespace {

// A second part after the price mark is a price, shown with a coin.
std::pair<std::string, std::string> label_and_price(const std::string& label) {
    const std::string_view mark = kPriceMark;
    // Splits at the first mark and drops the mark itself; anything after it, further marks
    // included, belongs to the price.
    if (auto at = label.find(mark); at != std::string::npos)
        return {label.substr(0, at), label.substr(at + mark.size())};
    // An empty price is what tells layout_button to leave the coin out.
    return {label, ""};
}

// 6% of the shorter side, at least 3 pixels: 6 for a side of 100, 3 for a side of 40.
float button_margin(float s) { return std::max(3.0f, s * 0.06f); }
// Text keeps this far from the rim and its rounded corners.
float text_pad(float face_h) { return std::max(10.0f, face_h * 0.19f); }
// A wide button's icon, left of its label.
float icon_radius(float w, float h) { return std::min(h * 0.24f, w * 0.2f); }
// The icon's centre: margin, half the text padding, then its radius. For a 200 x 80 button that is
// 4.8 + 6.7 + 19.2, about 30.7. Both the layout and the painting use it, so the label starts clear
// of the icon.
float icon_x(float w, float h) {
    float m = button_margin(std::min(w, h));
    return m + text_pad(h - 2 * m) * 0.5f + icon_radius(w, h);
}

// Passes the asked size and not the shrunk px, so draw_label repeats the same fitting and the text
// lands in the box that was measured.
Label draw(Canvas& c, TextRaster* text, const Label& l, Rgba colour) {
    draw_label(c, text, l.text, l.cx, l.cy, l.asked_px, colour, l.max_w);
    return l;
}

}  // namespace

ButtonText layout_button(const Look& look, std::string_view name, int w, int h, TextRaster* text) {
    float fw = float(w), fh = float(h), s = std::min(fw, fh);
    float m = button_margin(s);
    ButtonText out;
    // The space is uneven, 0.6 of the margin above and 1.4 below, to leave room for the shadow.
    // The height is still h - 2 * m, as icon_x assumes: a 200 x 80 button has its face from 2.88
    // to 73.28.
    out.face = {m, m * 0.6f, fw - m, fh - m * 1.4f};
    auto [main, price] = label_and_price(expand_label(look.label, name));
    // With no label only the face is filled in; paint_button sees the empty text and centres a
    // larger icon.
    if (main.empty()) return out;
    int ic = look.p & kIconMask;
    float mid = (out.face.t + out.face.b) * 0.5f;
    float pad = text_pad(out.face.b - out.face.t);
    float ir = icon_radius(fw, fh);
    // A height over 0.8 of the width counts as square: 100 x 100 does, 200 x 80 does not. This
    // branch returns before the price, so only wide buttons get a coin.
    if (fh > fw * 0.8f) {   // square buttons: icon above, label below
        out.wanted_px = int(fh * 0.16f);
        out.label = fit_label(text, main, fw * 0.5f, mid + fh * 0.22f, out.wanted_px, out.face.r - out.face.l - 2 * pad);
        return out;
    }
    // Text starts 6 pixels right of the icon's edge, or at the normal padding when there is no
    // icon: about 56 against 18 on a 200 x 80 button.
    float left = ic ? icon_x(fw, fh) + ir + 6.0f : out.face.l + pad;
    float right = out.face.r - pad;
    if (!price.empty()) {
        // Right-aligned, the coin just left of its first digit.
        float pr = fh * 0.16f;
        // Fitted around x = 0, so probe.box.r tells how far the ink reaches right of its centre.
        Label probe = fit_label(text, price, 0, mid, int(fh * 0.3f), pr * 5);
        // Moving the centre by that much puts the ink's right edge on the padding line: with right
        // at 180 and a reach of 15, the price is centred on 165. Using half the raster's width
        // would include the font's side bearings.
        float shift = right - probe.box.r;
        out.price = fit_label(text, price, shift, mid, int(fh * 0.3f), pr * 5);
        // probe.px is 0 when nothing could be rastered; the price box is then empty, so the coin
        // is placed from the padding line instead.
        float coin_x = (probe.px ? out.price.box.l : right) - pr * 0.5f - pr;
        out.coin = {coin_x - pr, mid - pr, coin_x + pr, mid + pr};
        // The label gets only what is left of the coin, less a small gap, and shrinks if it needs
        // more.
        right = out.coin.l - pr * 0.6f;
    }
    // Kept beside label.px, so a caller can see how far the label had to shrink.
    out.wanted_px = int(fh * 0.36f);
    out.label = fit_label(text, main, (left + right) * 0.5f, mid, out.wanted_px, right - left);
    return out;
}

void paint_button(Ctx& k) {
    // The layout is worked out again from the canvas size, which gives the same boxes as
    // button_text for that size.
    ButtonText bt = layout_button(k.L, k.name, int(k.w), int(k.h), k.text);
    const Box& f = bt.face;
    Sdf shape = sdf::rect(f.l, f.t, f.r, f.b, std::min(k.h * 0.3f, 22.0f));
    Rgba ink = kWhite;
    // Tested before kIdleTab, so a button with both flags is painted flat. The branches also
    // choose ink, which colours the icon and the label but not the price.
    if (k.L.p & kFlat) {
        k.c.fill(shape, with_alpha(hex(0x0E1320), 0.8f));
        k.c.stroke(sdf::grow(shape, -1.5f), 2.0f, with_alpha(k.c1, 0.75f));
        ink = lighten(k.c1, 0.3f);
    } else if (k.L.p & kIdleTab) {
        // Its own colour, sunk and dim: a tab to click, not a dead button.
        button_face(k, shape, mix(k.c1, hex(0x1A2238), 0.62f), mix(k.c2, hex(0x0C101A), 0.62f), button_margin(k.s),
                    k.h - button_margin(k.s));
        ink = lighten(k.c1, 0.45f);
    } else {
        button_face(k, shape, k.c1, k.c2, button_margin(k.s), k.h - button_margin(k.s));
    }
    int ic = k.L.p & kIconMask;
    float ir = std::min(k.h * 0.28f, k.w * 0.2f);
    float mid = (f.t + f.b) * 0.5f;
    // Icon-only button: it returns here, before the label and price code.
    if (bt.label.text.empty()) {
        icon(k, ic, k.cx, mid, ir * 1.4f, ink, k.c2);
        return;
    }
    // Must stay the same test as in layout_button, or the icon would be placed for one arrangement
    // and the label for the other.
    if (k.h > k.w * 0.8f) {
        icon(k, ic, k.cx, mid - k.h * 0.12f, ir * 1.2f, ink, k.c2);
    } else if (ic) {
        // Takes position and radius from the helpers that layout_button used to find the label's
        // left end.
        icon(k, ic, icon_x(k.w, k.h), mid, icon_radius(k.w, k.h), ink, k.c2);
    }
    if (!bt.price.text.empty()) {
        // The coin's box is square, so half its width gives the radius, and its centre lies one
        // radius in from the left.
        float pr = (bt.coin.r - bt.coin.l) * 0.5f;
        paint_coin_disc(k, bt.coin.l + pr, mid, pr, hex(0xFFE066), hex(0xE09B12), false);
        draw(k.c, k.text, bt.price, kWhite);
    }
    draw(k.c, k.text, bt.label, ink);
}

void paint_page_arrow(Ctx& k) {
    bool left = k.L.p & 1, anim = k.L.p & 2;
    // Half a sine wave: 0 at the start of the loop, 1 in the middle and falling back towards 0, so
    // the repeat shows no jump. Glow, face colour and slide all follow it; without bit 2 it stays
    // 0.
    float push = anim ? std::sin(k.t * kPi) : 0.0f;
    float r = k.s * 0.44f;
    Sdf disc = sdf::circle(k.cx, k.cy, r);
    if (anim) k.c.glow(disc, k.s * 0.2f * push + 2, with_alpha(kWhite, 0.5f * push));
    button_face(k, disc, mix(k.c1, kWhite, 0.4f * push), k.c2, k.cy - r, k.cy + r);
    float dx = (left ? -1.0f : 1.0f) * r * 0.25f * push;
    // Besides the animated slide, the chevron always sits 0.08 r towards the side it points to.
    k.c.fill(chevron(k.cx + dx + (left ? -r * 0.08f : r * 0.08f), k.cy, r * 0.95f, r * 0.13f, left), kWhite);
}

void paint_eyes_button(Ctx& k) {
    bool down = k.L.p & 1;
    Sdf shape = sdf::rect(k.w * 0.06f, k.h * 0.05f, k.w * 0.94f, k.h * 0.9f, k.s * 0.2f);
    button_face(k, shape, with_alpha(k.c1, 0.85f), with_alpha(k.c2, 0.85f), k.h * 0.05f, k.h * 0.9f);
    // 0.47 of the height is close to the middle of the face, which runs from 0.05 to 0.9, so the
    // icon is centred on the face and not on the canvas.
    icon(k, down ? IDown : IUp, k.cx, k.h * 0.47f, k.s * 0.32f, kWhite);
}

namespace {

Rgba level_colour(int n) {
    const uint32_t cols[10] = {0x3DDC84, 0x3DCBFF, 0x9B6BFF, 0xFF7AC8, 0xFF9F1C,
                               0xFF4D6D, 0x27E8E0, 0xFFD23D, 0x5C7CFF, 0xE0162E};
    // Ten colours in rotation: levels 1 and 11 share the first. Zero and negative numbers are
    // raised to 1, which keeps the index in range.
    return hex(cols[(std::max(1, n) - 1) % 10]);
}

}  // namespace

void paint_tile(Ctx& k) {
    int kind = k.L.p;
    int n = number_in(k.name);
    std::string label = expand_label(k.L.label, k.name);
    Rgba col = level_colour(n);
    float m = std::max(3.0f, k.s * 0.05f);
    // Uneven top and bottom margins as on the buttons, for the shadow below; top, bottom and mid
    // describe the card, so text centres on it and not on the canvas.
    Sdf card = sdf::rect(m, m * 0.6f, k.w - m, k.h - m * 1.4f, std::min(k.s * 0.16f, 20.0f));
    float top = m * 0.6f, bottom = k.h - m * 1.4f, mid = (top + bottom) * 0.5f;
    switch (kind) {
    case 0:   // open press/release tile: the level number with a play mark
    case 2:   // click tile
        button_face(k, card, lighten(col, 0.25f), darken(col, 0.3f), top, bottom);
        if (kind == 0) {
            // The number is raised by 0.06 of the height to make room for the play mark below it.
            draw_label(k.c, k.text, label, k.cx, mid - k.h * 0.06f, int(k.h * 0.42f), kWhite, k.w - 4 * m);
            icon(k, IPlay, k.cx, bottom - k.h * 0.14f, k.s * 0.09f, with_alpha(kWhite, 0.9f));
        } else {
            // Limited by height and width both, so a long narrow tile doesn't start with oversized
            // text: 300 x 100 asks for min(30, 48) = 30.
            draw_label(k.c, k.text, label, k.cx, mid, int(std::min(k.h * 0.3f, k.w * 0.16f)), kWhite, k.w - 4 * m);
        }
        break;
    case 1:   // locked
    case 3:
        button_face(k, card, hex(0x8A93AD), hex(0x454C63), top, bottom);
        // Kind 1 lifts the lock to fit the level number beneath; kind 3 shows the lock alone, in
        // the middle.
        icon(k, ILock, k.cx, mid - (kind == 1 ? k.h * 0.06f : 0), k.s * 0.26f, with_alpha(hex(0x1A1D2E), 0.85f));
        if (kind == 1) draw_label(k.c, k.text, std::to_string(n), k.cx, bottom - k.h * 0.14f, int(k.h * 0.16f), kWhite, k.w);
        break;
    case 4:   // practice
        button_face(k, card, hex(0x6FE89A), hex(0x1E9E5A), top, bottom);
        draw_label(k.c, k.text, label, k.cx, mid, int(std::min(k.h * 0.4f, k.w * 0.16f)), kWhite, k.w - 4 * m);
        break;
    case 5: {   // completion slot, empty
        // Slots have even margins since they cast no shadow. Kinds 5 and 6 use the same outline,
        // so a slot keeps its place and shape once completed.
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
        // Pressed tiles shrink by 2 pixels and move their text or lock down by 2, so they look
        // pushed in. The gradient's start moves down with the smaller card.
        button_face(k, sdf::grow(card, -2), hex(0xFFFFFF), hex(0x9BE8FF), top + 2, bottom);
        draw_label(k.c, k.text, label, k.cx, mid + 2, int(k.h * 0.3f), hex(0x1F5FD6), k.w - 4 * m, false);
        break;
    case 8:   // locked tile pressed
        button_face(k, sdf::grow(card, -2), hex(0xFF8A8A), hex(0xB01E30), top + 2, bottom);
        icon(k, ILock, k.cx, mid + 2, k.s * 0.26f, kWhite);
        break;
    // Any kind other than 0 to 8 ends up here too.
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
    // Returns before the label code, so this coin carries only its star.
    if (kind == 4) {   // the counter's own coin: a star on it
        k.c.fill(sdf::star(k.cx, k.cy, r * 0.5f, r * 0.22f, 5, 0), darken(b, 0.4f));
        return;
    }
    // Kind 3, the grey coin, shows a check mark and no label.
    if (grey) { icon(k, ICheck, k.cx, k.cy, r * 0.8f, darken(b, 0.5f)); return; }
    // The mark sits on the coin's upper right shoulder, 0.62 r from the centre both ways, and the
    // label is still drawn.
    if (kind == 2) icon(k, IReset, k.cx + r * 0.62f, k.cy - r * 0.62f, r * 0.45f, kWhite);
    std::string label = expand_label(k.L.label, k.name);
    // Labels longer than three bytes start from a smaller size: with r 40 they ask for 24 pixels,
    // shorter ones for 34. Both may still shrink to fit 1.45 r.
    if (!label.empty())
        draw_label(k.c, k.text, label, k.cx, k.cy, int(r * (label.size() > 3 ? 0.6f : 0.85f)), darken(b, 0.55f), r * 1.45f, false);
}

void paint_coin_fx(Ctx& k) {
    std::string label = expand_label(k.L.label, k.name);
    // Rises by up to 0.3 of the height over the animation, and the label moves along with the
    // coin.
    float y = k.cy - k.t * k.h * 0.3f;
    // Fades slowly at first and faster towards the end: half way through, 0.75 of the opacity is
    // left.
    float alpha = 1.0f - k.t * k.t;
    // Coin and text are painted opaque on their own canvas and faded together. Fading them one by
    // one would let the parts underneath show through where they overlap.
    Canvas layer(k.c.width(), k.c.height());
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
        // The label is split on line breaks: the first line is the title, the others are rows. A
        // null label gives no lines, and the panel stays an empty card.
        std::stringstream ss(k.L.label ? k.L.label : "");
        std::string line;
        while (std::getline(ss, line)) lines.push_back(line);
    }
    if (lines.empty()) return;
    float head = std::min(k.h * 0.18f, 90.0f);
    // Cutting the bar out of the card makes it follow the card's rounded top corners.
    Sdf bar = sdf::intersect(card, sdf::rect(0, 0, k.w, m + head));
    k.c.fill(bar, paint::vertical(m, lighten(k.c1, 0.2f), m + head, k.c1));
    draw_label(k.c, k.text, lines[0], k.cx, m + head * 0.5f, int(head * 0.55f), kWhite, k.w - 4 * m);
    size_t rows = lines.size() - 1;
    if (!rows) return;
    float y0 = m + head + k.h * 0.05f, y1 = k.h - m - k.h * 0.05f;
    // Rows share the space but take at most 0.12 of the height. On a 600 high panel the rows run
    // from 126 to 564, so four rows could have 109.5 each and get 72; the text size is then
    // min(36, 34) = 34.
    float step = std::min((y1 - y0) / float(rows), k.h * 0.12f);
    float px = std::min(step * 0.5f, 34.0f);
    bool one_column = k.L.p == 1;
    for (size_t i = 0; i < rows; ++i) {
        const std::string& row = lines[i + 1];
        float y = y0 + step * (float(i) + 0.5f);
        auto bar_at = row.find('|');
        // A row reads "left|right". Without a bar, substr takes the whole row and b stays empty,
        // which centres the row as one piece.
        std::string a = row.substr(0, bar_at), b = bar_at == std::string::npos ? "" : row.substr(bar_at + 1);
        // In one-column mode only the part before the bar is shown.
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
    // The tails reach 1.6 folds inwards while the band starts at one fold, so the band, painted
    // later, hides their inner ends. They also hang lower, to 0.95 of the height against 0.8.
    Sdf tails = sdf::unite(sdf::polygon({0, k.h * 0.3f, fold * 1.6f, k.h * 0.3f, fold * 1.6f, k.h * 0.95f, 0, k.h * 0.95f, fold * 0.6f, k.h * 0.62f}),
                           sdf::polygon({k.w, k.h * 0.3f, k.w - fold * 1.6f, k.h * 0.3f, k.w - fold * 1.6f, k.h * 0.95f, k.w, k.h * 0.95f,
                                         k.w - fold * 0.6f, k.h * 0.62f}));
    k.c.fill(tails, darken(k.c1, 0.35f));
    Sdf band = sdf::rect(fold, k.h * 0.1f, k.w - fold, k.h * 0.8f, 6);
    k.c.shadow(band, 0, 5, 6, with_alpha(hex(0x000000), 0.45f));
    k.c.fill(band, paint::vertical(k.h * 0.1f, lighten(k.c1, 0.3f), k.h * 0.8f, darken(k.c1, 0.15f)));
    k.c.stroke(band, 3.0f, darken(k.c1, 0.6f));
    std::string label = expand_label(k.L.label, k.name);
    // Only a missing label gets the default text; one that is set but expands to nothing leaves
    // the banner blank.
    if (!k.L.label) label = "LEVEL COMPLETE";
    draw_label(k.c, k.text, label, k.cx, k.h * 0.45f, int(k.h * 0.36f), kWhite, k.w - fold * 2.6f);
}

void paint_decor(Ctx& k) {
    // The rays stand 30 degrees apart and turn 30 degrees in one loop, so at the end each has
    // reached its neighbour's place and the repeat shows no jump.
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
    // The absolute value turns one sine wave into two hops per loop, on the ground at t = 0 and
    // 0.5 and highest at 0.25 and 0.75.
    float bounce = std::fabs(std::sin(k.t * 2 * kPi));
    float size = k.s * 0.3f;
    float x = k.cx - size * 0.5f, y = k.h * 0.55f - size - bounce * k.h * 0.15f;
    if (k.L.label) {
        // For the logo the label is the name of another sprite, not text. It is painted as a
        // still, rim included, and the null raster means its own text is left out.
        Canvas c = paint_look(look_for(k.L.label), k.L.label, int(size), int(size), 0, 1, nullptr);
        // The ground shadow narrows from 0.6 to 0.4 of the size as the sprite rises, and is
        // painted first so the sprite covers it on landing.
        k.c.fill(sdf::ellipse(k.cx, k.h * 0.56f, size * (0.6f - bounce * 0.2f), size * 0.08f), with_alpha(hex(0x000000), 0.4f));
        k.c.draw(c, x, y);
    }
    draw_label(k.c, k.text, "CUBE CADENCE", k.cx, k.h * 0.75f, int(k.h * 0.16f), kWhite, k.w * 0.95f);
}

}  // namespace gfx::kit

namespace gfx {

ButtonText button_text(const Look& look, std::string_view name, int w, int h, TextRaster* text) {
    return kit::layout_button(look, name, w, h, text);
}

}  // namespace gfx
