// A small anti-aliased software painter. The game's sprites and backgrounds
// are drawn with it once, at start-up or on first use, and then uploaded as
// textures; nothing here runs per frame. Shapes are signed distance functions
// (negative inside, in pixels), so edges are smooth at any size.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace gfx {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB as people write colours (not the game's blue-high order).
constexpr Rgba hex(uint32_t c, float a = 1.0f) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, a};
}
Rgba mix(Rgba a, Rgba b, float t);
Rgba lighten(Rgba c, float t);   // towards white
Rgba darken(Rgba c, float t);    // towards black
Rgba with_alpha(Rgba c, float a);

using Sdf = std::function<float(float, float)>;
using Paint = std::function<Rgba(float, float)>;

struct Box {
    float l, t, r, b;
};

// RGBA image, premultiplied internally so layers composite correctly.
class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    Box bounds() const { return {0, 0, float(w_), float(h_)}; }

    // Source-over of colour `c` with extra coverage `cov` (0..1).
    void blend(int x, int y, Rgba c, float cov);
    // Adds light (for glows): premultiplied add, clamped.
    void add(int x, int y, Rgba c, float amount);
    Rgba pixel(int x, int y) const;   // straight colour

    // Shapes. `area` limits the pixels visited (defaults to the whole canvas).
    void fill(const Sdf& shape, Rgba c, const Box* area = nullptr);
    void fill(const Sdf& shape, const Paint& p, const Box* area = nullptr);
    void stroke(const Sdf& shape, float width, Rgba c, const Box* area = nullptr);
    // Soft light around (and inside, fading) a shape, `radius` pixels wide.
    void glow(const Sdf& shape, float radius, Rgba c, const Box* area = nullptr);
    // Drop shadow: the shape offset and blurred, under what follows.
    void shadow(const Sdf& shape, float dx, float dy, float blur, Rgba c);

    // Composites an 8-bit coverage mask (e.g. rasterised text) in colour c.
    void mask(const std::vector<uint8_t>& m, int mw, int mh, int x, int y, Rgba c);
    // Draws another canvas at (x, y), scaled by `s` (nearest-sampled for
    // s == 1, bilinear otherwise).
    void draw(const Canvas& src, float x, float y, float s = 1.0f, float alpha = 1.0f);
    // Multiplies every pixel's opacity by `a`.
    void fade(float a);

    // 32-bit pixels as 0xAARRGGBB, straight alpha, row by row.
    std::vector<uint32_t> argb() const;

    // Raw premultiplied access for fast per-pixel painters (backgrounds).
    std::vector<Rgba>& raw() { return px_; }
    const std::vector<Rgba>& raw() const { return px_; }

private:
    template <class Cov, class Col>
    void cover(const Box* area, Cov&& coverage, Col&& colour);

    int w_, h_;
    std::vector<Rgba> px_;   // premultiplied
};

// Signed distance shapes, in pixels.
namespace sdf {
Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
// Box centred at (cx, cy) with half sizes hw, hh and corner radius rad.
Sdf box(float cx, float cy, float hw, float hh, float rad = 0);
Sdf rect(float l, float t, float r, float b, float rad = 0);
Sdf segment(float ax, float ay, float bx, float by, float r);
Sdf polygon(std::vector<float> xy);   // x0, y0, x1, y1, ... any simple polygon
Sdf regular(float cx, float cy, float r, int sides, float rotation_deg);
Sdf star(float cx, float cy, float r_out, float r_in, int points, float rotation_deg);
Sdf heart(float cx, float cy, float size);
Sdf ring(const Sdf& s, float thickness);      // a band around the shape's edge
Sdf unite(const Sdf& a, const Sdf& b);
Sdf cut(const Sdf& a, const Sdf& b);          // a minus b
Sdf intersect(const Sdf& a, const Sdf& b);
Sdf grow(const Sdf& s, float by);             // positive: larger
// The shape mirrored top to bottom around y = h/2 (upside-down forms).
Sdf flip_y(const Sdf& s, float h);
Sdf rotate(const Sdf& s, float cx, float cy, float deg);
}  // namespace sdf

// Paints.
namespace paint {
Paint linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
Paint vertical(float y0, Rgba top, float y1, Rgba bottom);
Paint radial(float cx, float cy, float r, Rgba inner, Rgba outer);
}  // namespace paint

}  // namespace gfx
