// The painting's entry points: the recipe switch, labels, and the shapes
// shared by the recipes in art_*.cpp.
#include "platform/art/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace kit {

// Turns a look into pixels. paint_look calls paint_layers, where paint_into gathers sizes, colours
// and the animation phase into a Ctx and switches on look.art to one recipe; tinted then
// multiplies the body by a blend colour and lays the rim over it. rimmed decides whether a rim
// canvas exists, and the kit's edge and halo draw there when it does, on the body otherwise.
// Measuring (fit_label) and painting (draw_label) both shrink text through raster_fitting, so they
// agree on its size.
Sdf tri(float ax, float ay, float bx, float by, float qx, float qy) {
    return sdf::polygon({ax, ay, bx, by, qx, qy});
}

// size is the full height and the half width is 0.35 of it: size 20 runs from (x-7, y-10) to the
// point (x+7, y) and back to (x-7, y+10). left mirrors it through the sign d.
Sdf chevron(float x, float y, float size, float thick, bool left) {
    float d = left ? -1.0f : 1.0f;
    float hw = size * 0.35f;
    return sdf::unite(sdf::segment(x - d * hw, y - size * 0.5f, x + d * hw, y, thick),
                      sdf::segment(x + d * hw, y, x - d * hw, y + size * 0.5f, thick));
}

Sdf arrow(float x, float y, float len, float thick, float deg) {
    float a = rad(deg);
    // y grows downwards, so the sine is negated: 90 degrees points up the screen and 270 down.
    float dx = std::cos(a), dy = -std::sin(a);
    float hx = x + dx * len * 0.5f, hy = y + dy * len * 0.5f;
    float tx = x - dx * len * 0.5f, ty = y - dy * len * 0.5f;
    float px = -dy, py = dx;
    float head = len * 0.42f;
    // The shaft ends half a head behind the tip, inside the triangle, so no gap opens between them
    // and no shaft end shows past the point.
    Sdf shaft = sdf::segment(tx, ty, hx - dx * head * 0.5f, hy - dy * head * 0.5f, thick * 0.5f);
    Sdf tip = sdf::polygon({hx, hy, hx - dx * head + px * head * 0.6f, hy - dy * head + py * head * 0.6f,
                            hx - dx * head - px * head * 0.6f, hy - dy * head - py * head * 0.6f});
    return sdf::unite(shaft, tip);
}

// top and bottom are the gradient's y positions, not taken from the shape, so a caller can swap
// them to light an upside-down shape from its other side. An outline of 0 or less leaves the
// stroke out.
void glossy(Ctx& k, const Sdf& shape, Rgba base, float outline, float top, float bottom) {
    k.c.fill(shape, paint::vertical(top, lighten(base, 0.35f), bottom, darken(base, 0.25f)));
    if (outline > 0) k.c.stroke(shape, outline, darken(base, 0.75f));
}

void paint_crate(Ctx& k) {
    Sdf b = sdf::rect(k.w * 0.06f, k.h * 0.06f, k.w * 0.94f, k.h * 0.94f, k.s * 0.12f);
    k.c.fill(b, paint::vertical(0, lighten(k.c1, 0.2f), k.h, darken(k.c1, 0.2f)));
    k.c.stroke(b, 2.0f, k.c3);
    k.c.stroke(sdf::regular(k.cx, k.cy, k.s * 0.22f, 4, 0), 2.0f, with_alpha(k.c2, 0.8f));
}

// The rim canvas is preferred because tinted never multiplies it. A width of 0 derives one from
// the sprite's size: k.s of 60 gives a 2.7 light line and a 2.0 dark one, while k.s of 30 is
// lifted to the minimum of 2.
void edge(Ctx& k, const Sdf& shape, float width, Rgba light) {
    Canvas& c = k.rim ? *k.rim : k.c;
    float lw = width > 0 ? width : std::clamp(k.s * 0.045f, 2.0f, 3.5f);
    float dw = std::max(1.6f, lw * 0.75f);
    // The dark line moves out and the light one in, by half their own widths, so they lie on
    // either side of the shape's outline and stay readable on light and dark backgrounds.
    c.stroke(sdf::grow(shape, dw * 0.5f), dw, with_alpha(hex(0x05060C), 0.92f));
    c.stroke(sdf::grow(shape, -lw * 0.5f), lw, with_alpha(light, 0.95f));
}

void halo(Ctx& k, const Sdf& shape, float radius, Rgba c) {
    (k.rim ? *k.rim : k.c).glow(shape, radius, c);
}

}  // namespace kit


namespace {

// Rasterises `s`, shrinking it until it fits `max_w`; false with no text.
bool raster_fitting(TextRaster* text, const std::string& s, int& px, float max_w, std::vector<uint8_t>& m, int& w, int& h) {
    // px is a reference and comes back as the reduced size, which fit_label reports and draw_label
    // uses for its shadow.
    if (!text || s.empty() || px < 4) return false;
    for (int tries = 0; tries < 8; ++tries) {
        if (!text->raster(s, px, m, w, h)) return false;
        // At 6 pixels or less the text is taken as it is, even if still too wide, so max_w is a
        // goal and not a guarantee.
        if (float(w) <= max_w || px <= 6) break;
        // Scales by the overshoot: 40 px that came out 200 wide against a limit of 150 becomes 30.
        // It then rasters again, since glyph widths need not scale exactly with the size.
        px = std::max(6, int(float(px) * max_w / float(w)));
    }
    return true;
}

}  // namespace

Label fit_label(TextRaster* text, const std::string& s, float cx, float cy, int px, float max_w) {
    // asked_px is stored before raster_fitting changes px. px stays 0 and the box empty on the
    // early returns, which is how layout_button tells that nothing was measured.
    Label out{{0, 0, 0, 0}, 0, s, cx, cy, max_w, px};
    std::vector<uint8_t> m;
    int w = 0, h = 0;
    if (!raster_fitting(text, s, px, max_w, m, w, h)) return out;
    // The ink's own columns: the raster's box has the font's side bearings.
    int l = w, r = -1;
    // l starts beyond the last column and r before the first, so a mask with no pixel above 40
    // leaves r < l and returns the empty label.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m[size_t(y) * size_t(w) + size_t(x)] > 40) {
                l = std::min(l, x);
                r = std::max(r, x);
            }
    if (r < l) return out;
    // The same centring and rounding as in draw_label; if they differed, the box would miss the
    // painted text.
    float x0 = std::round(cx - float(w) * 0.5f), y0 = std::round(cy - float(h) * 0.5f);
    // r is the last inked column, so the right edge is one past it. A 50 wide raster centred on
    // 100 starts at 75; ink in columns 2..46 gives a box from 77 to 122. Vertically the box is the
    // raster's full height, not the ink's.
    out.box = {x0 + float(l), y0, x0 + float(r + 1), y0 + float(h)};
    out.px = px;
    return out;
}

void draw_label(Canvas& c, TextRaster* text, const std::string& s, float cx, float cy, int px, Rgba colour,
                float max_w, bool shadow) {
    std::vector<uint8_t> m;
    int w = 0, h = 0;
    if (!raster_fitting(text, s, px, max_w, m, w, h)) return;
    int x = int(std::round(cx - float(w) * 0.5f)), y = int(std::round(cy - float(h) * 0.5f));
    // The shadow goes first so the text covers it. It drops by px / 14, at least 1 (42 px gives
    // 3), and follows the text's alpha, so faded text has a faded shadow.
    if (shadow) c.mask(m, w, h, x, y + std::max(1, px / 14), with_alpha(hex(0x000000), 0.45f * colour.a));
    c.mask(m, w, h, x, y, colour);
}

// A recipe that starts to read k.t or k.frame must have its Art listed here, or it will be treated
// as a still picture.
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

namespace {

void paint_into(Canvas& c, Canvas* rim, const Look& look, std::string_view name, int frame, int frames, TextRaster* text) {
    // Keeps the modulo and the division below from meeting a zero frame count.
    frames = std::max(1, frames);
    float fw = float(c.width()), fh = float(c.height());
    using namespace kit;
    // The initialisers are positional and must follow Ctx's field order. The phase t wraps and
    // never reaches 1: of 4 frames, frame 3 gives 0.75 and frame 4 gives 0 again.
    Ctx k{c, look, name, fw, fh, std::min(fw, fh), fw * 0.5f, fh * 0.5f,
          frames > 1 ? float(frame % frames) / float(frames) : 0.0f, frame % frames, text,
          hex(look.c1), hex(look.c2), hex(look.c3), rim};
    // There is no default, so an Art without a case leaves the canvas unpainted. A new one needs a
    // case here, and an entry in animated or rimmed if it moves or keeps its outline apart.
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
    case Art::Flash: {
        // Drawn as one plain texture; the renderer fades it over the frames.
        c.fill(sdf::rect(-1, -1, fw + 1, fh + 1), k.c1);
        break;
    }
    case Art::Logo: paint_logo(k); break;
    }
}

}  // namespace

// An Art left out here still gets its edge lines, but on the body, where the blend colour
// multiplies them.
bool rimmed(const Look& l) {
    switch (l.art) {
    case Art::Spike: case Art::SpikyBall: case Art::Saw: case Art::Goo: case Art::Pacman: case Art::Ghost:
    case Art::Pellet: case Art::Square: case Art::Cube: case Art::Saucer: case Art::Wave: case Art::Ship:
    case Art::Ball: case Art::Hold: case Art::Eyes: case Art::Teleport:
        return true;
    default:
        return false;
    }
}

uint32_t halo(const Look& l) {
    // Bit 4 of p marks the mini cube and saucer; the wave and the hold count as small whatever
    // their flags.
    bool small = ((l.art == Art::Cube || l.art == Art::Saucer) && (l.p & 4)) || l.art == Art::Wave || l.art == Art::Hold;
    if (!small) return 0;
    Rgba c = lighten(hex(l.c1), 0.25f);
    return uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
}

Layers paint_layers(const Look& look, std::string_view name, int w, int h, int frame, int frames, TextRaster* text) {
    Layers l{Canvas(w, h), std::nullopt};
    if (rimmed(look)) l.rim.emplace(w, h);
    // The recipes draw through a pointer into l.rim, so the rim must be created before this call.
    // Both canvases share one size, which lets tinted overlay them at 0, 0.
    paint_into(l.body, l.rim ? &*l.rim : nullptr, look, name, frame, frames, text);
    return l;
}

Canvas tinted(const Layers& l, uint32_t rgb) {
    // Works on a copy, so one set of layers can be tinted again with other colours.
    Canvas c = l.body;
    // The top byte is ignored, and white is skipped because multiplying by 1 changes nothing.
    // 0xFF8000 keeps red, halves green and removes blue; alpha is untouched.
    if ((rgb & 0xFFFFFF) != 0xFFFFFF) {
        Rgba m = hex(rgb);
        for (Rgba& p : c.raw()) {
            p.r *= m.r;
            p.g *= m.g;
            p.b *= m.b;
        }
    }
    // After the loop, so the rim keeps its painted colours.
    if (l.rim) c.draw(*l.rim, 0, 0);
    return c;
}

Canvas paint_look(const Look& look, std::string_view name, int w, int h, int frame, int frames, TextRaster* text) {
    return tinted(paint_layers(look, name, w, h, frame, frames, text), 0xFFFFFF);
}



Canvas paint_sprite(std::string_view name, int w, int h, int frame, int frames, TextRaster* text) {
    return paint_look(look_for(name), name, w, h, frame, frames, text);
}

}  // namespace gfx
