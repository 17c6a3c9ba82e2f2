/*
 * Rasterises shapes by asking a distance function at pixel centres how far the edge is, and
 * turning that number into coverage. The sdf functions build and combine those distance functions,
 * and the paint functions give a colour for a position. Fill, stroke, glow and shadow differ only
 * in their coverage formula: they share cover(), which hands covered pixels to blend(). Colours
 * arrive straight but pixels are stored premultiplied, so the conversion happens in blend() and
 * add() on the way in, and in pixel() and argb() on the way out. Later calls land on top of
 * earlier ones.
 */
#include "platform/art/canvas.h"

#include <algorithm>
#include <numbers>

namespace gfx {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// t is not clamped here, so values outside 0..1 extrapolate; the gradient paints clamp it before
// calling.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target white carries c's own alpha, so mixing leaves opacity unchanged.
Rgba lighten(Rgba c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darken(Rgba c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgba with_alpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Sizes below 1 become 1, so there is at least one pixel. px_ is sized from w_ and h_, which
// therefore have to stay declared before it.
Canvas::Canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), px_(size_t(w_) * size_t(h_), Rgba{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, Rgba c, float cov) {
    // Clipping here is what lets mask() hang over the canvas edges.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a * cov);
    if (a <= 0) return;
    Rgba& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    // Source-over: c is multiplied by its alpha here, while the stored pixel already is. White
    // with alpha 0.5 and coverage 0.5 gives a = 0.25, so opaque black becomes 0.25 grey and stays
    // opaque.
    float k = 1 - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::add(int x, int y, Rgba c, float amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a * amount);
    if (a <= 0) return;
    Rgba& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    d.r = std::min(1.0f, d.r + c.r * a);
    d.g = std::min(1.0f, d.g + c.g * a);
    d.b = std::min(1.0f, d.b + c.b * a);
    d.a = std::min(1.0f, d.a + a);
    // Keeps every channel no larger than alpha, the premultiplied rule that lets pixel() divide
    // back to a colour within 0..1.
    d.r = std::min(d.r, d.a);
    d.g = std::min(d.g, d.a);
    d.b = std::min(d.b, d.a);
}

// Coordinates must lie inside the canvas; unlike blend(), this does no clipping.
Rgba Canvas::pixel(int x, int y) const {
    const Rgba& p = px_[size_t(y) * size_t(w_) + size_t(x)];
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

template <class Cov, class Col>
void Canvas::cover(const Box* area, Cov&& coverage, Col&& colour) {
    Box b = area ? *area : bounds();
    // Rounds outwards and then clips, so partly touched pixels are visited: an area from 2.3 to
    // 5.1 covers columns 2 to 5. A box wholly outside runs no iterations.
    int x0 = std::max(0, int(std::floor(b.l)));
    int y0 = std::max(0, int(std::floor(b.t)));
    int x1 = std::min(w_, int(std::ceil(b.r)));
    int y1 = std::min(h_, int(std::ceil(b.b)));
    for (int y = y0; y < y1; ++y) {
        float py = float(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            float px = float(x) + 0.5f;
            float cov = coverage(px, py);
            if (cov > 0.0f) blend(x, y, colour(px, py), cov);
        }
    }
}

void Canvas::fill(const Sdf& shape, Rgba c, const Box* area) {
    // Gives a one pixel wide soft edge: a centre on the edge gets 0.5, one 0.25 outside gets 0.25,
    // and one half a pixel or more inside gets 1.
    cover(area, [&](float x, float y) { return clamp01(0.5f - shape(x, y)); },
          [&](float, float) { return c; });
}

void Canvas::fill(const Sdf& shape, const Paint& p, const Box* area) {
    cover(area, [&](float x, float y) { return clamp01(0.5f - shape(x, y)); },
          [&](float x, float y) { return p(x, y); });
}

void Canvas::stroke(const Sdf& shape, float width, Rgba c, const Box* area) {
    // The line is centred on the edge, half of it inside the shape and half outside.
    float hw = width * 0.5f;
    cover(area, [&](float x, float y) { return clamp01(0.5f - (std::fabs(shape(x, y)) - hw)); },
          [&](float, float) { return c; });
}

void Canvas::glow(const Sdf& shape, float radius, Rgba c, const Box* area) {
    cover(area,
          [&](float x, float y) {
              float d = shape(x, y);
              // Inside the shape the light is at full strength. Outside it falls off with the
              // square, so at half the radius the coverage is 0.25.
              if (d <= 0) return 1.0f;
              float t = clamp01(1.0f - d / radius);
              return t * t;
          },
          [&](float, float) { return c; });
}

void Canvas::shadow(const Sdf& shape, float dx, float dy, float blur, Rgba c) {
    // Sampling at x - dx moves the shape by +dx. The ramp is blur pixels wide, centred on the
    // edge: with blur 8, coverage reaches 0 four pixels outside. The floor of 1 avoids dividing by
    // zero and leaves the same edge as fill().
    cover(nullptr,
          [&](float x, float y) { return clamp01(0.5f - shape(x - dx, y - dy) / std::max(1.0f, blur)); },
          [&](float, float) { return c; });
}

// m must hold at least mw * mh bytes, row by row.
void Canvas::mask(const std::vector<uint8_t>& m, int mw, int mh, int x, int y, Rgba c) {
    for (int j = 0; j < mh; ++j)
        for (int i = 0; i < mw; ++i) {
            uint8_t v = m[size_t(j) * size_t(mw) + size_t(i)];
            if (v) blend(x + i, y + j, c, v / 255.0f);
        }
}

void Canvas::draw(const Canvas& src, float x, float y, float s, float alpha) {
    int dw = int(std::ceil(src.w_ * s)), dh = int(std::ceil(src.h_ * s));
    int ox = int(std::floor(x)), oy = int(std::floor(y));
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            int tx = ox + i, ty = oy + j;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // Sample the source at this pixel's centre (bilinear, premultiplied).
            float sx = (float(tx) + 0.5f - x) / s - 0.5f;
            float sy = (float(ty) + 0.5f - y) / s - 0.5f;
            // Splits the position into a source pixel and the fraction towards the next. At s = 2
            // and x = 0, target column 0 gives sx = -0.25, so ix is -1 and fx is 0.75.
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            float fx = sx - float(ix), fy = sy - float(iy);
            Rgba acc{0, 0, 0, 0};
            for (int q = 0; q < 4; ++q) {
                int qx = ix + (q & 1), qy = iy + (q >> 1);
                // Bit 0 of q picks the column and bit 1 the row; the four weights sum to 1.
                float wgt = ((q & 1) ? fx : 1 - fx) * ((q >> 1) ? fy : 1 - fy);
                // Skipped neighbours count as transparent and the weights are not rescaled, so the
                // image's border softens when it is scaled or placed between pixels.
                if (qx < 0 || qy < 0 || qx >= src.w_ || qy >= src.h_ || wgt <= 0) continue;
                const Rgba& p = src.px_[size_t(qy) * size_t(src.w_) + size_t(qx)];
                acc.r += p.r * wgt; acc.g += p.g * wgt; acc.b += p.b * wgt; acc.a += p.a * wgt;
            }
            if (acc.a <= 0) continue;
            acc.r *= alpha; acc.g *= alpha; acc.b *= alpha; acc.a *= alpha;
            Rgba& d = px_[size_t(ty) * size_t(w_) + size_t(tx)];
            // acc is premultiplied already, so its colour is added without another multiplication
            // by alpha.
            float k = 1 - acc.a;
            d.r = acc.r + d.r * k;
            d.g = acc.g + d.g * k;
            d.b = acc.b + d.b * k;
            d.a = acc.a + d.a * k;
        }
}

void Canvas::fade(float a) {
    // Colour has to shrink along with alpha; scaling alpha alone would break the premultiplied
    // form.
    for (Rgba& p : px_) { p.r *= a; p.g *= a; p.b *= a; p.a *= a; }
}

std::vector<uint32_t> Canvas::argb() const {
    std::vector<uint32_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        float a = clamp01(p.a);
        uint32_t r = 0, g = 0, b = 0;
        if (a > 0) {
            // Adding 0.5 rounds to the nearest step, since the cast truncates. Fully transparent
            // pixels skip the division and come out as 0.
            r = uint32_t(clamp01(p.r / a) * 255.0f + 0.5f);
            g = uint32_t(clamp01(p.g / a) * 255.0f + 0.5f);
            b = uint32_t(clamp01(p.b / a) * 255.0f + 0.5f);
        }
        out[i] = (uint32_t(a * 255.0f + 0.5f) << 24) | (r << 16) | (g << 8) | b;
    }
    return out;
}

// ---------------------------------------------------------------------------

namespace sdf {

Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float px = (x - cx), py = (y - cy);
        // k0 is 1 on the outline, and dividing by k1 turns it into an approximate pixel distance.
        // For rx = 4, ry = 2 and a point 6 to the right, 1.5 * 0.5 / 0.375 = 2. Near the centre k1
        // vanishes, hence the separate return.
        float k0 = std::hypot(px / rx, py / ry);
        float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf box(float cx, float cy, float hw, float hh, float rad) {
    // A radius beyond the smaller half size would make the inner core negative, so half sizes 5
    // and 2 limit it to 2.
    rad = std::min(rad, std::min(hw, hh));
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (hw - rad);
        float qy = std::fabs(y - cy) - (hh - rad);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - rad;
    };
}

Sdf rect(float l, float t, float r, float b, float rad) {
    return box((l + r) * 0.5f, (t + b) * 0.5f, (r - l) * 0.5f, (b - t) * 0.5f, rad);
}

Sdf segment(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
        float len2 = ex * ex + ey * ey;
        // Position of the nearest point along the segment, 0 to 1. If both ends coincide it stays
        // 0 and the shape is a circle.
        float h = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - ex * h, py - ey * h) - r;
    };
}

Sdf polygon(std::vector<float> v) {
    return [v = std::move(v)](float x, float y) {
        size_t n = v.size() / 2;
        // Too few points to enclose anything: the huge distance makes fill() paint nothing.
        if (n < 3) return 1e9f;
        float d = (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]);
        float s = 1.0f;
        // j trails i and starts at the last point, so the closing edge is included. d stays
        // squared until the end, which needs just one square root.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float vix = v[2 * i], viy = v[2 * i + 1], vjx = v[2 * j], vjy = v[2 * j + 1];
            float ex = vjx - vix, ey = vjy - viy;
            float wx = x - vix, wy = y - viy;
            float len2 = ex * ex + ey * ey;
            float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            // Flips the sign for each edge crossed by a horizontal ray from the point, so an odd
            // count means inside, for either winding. Using >= at one end and < at the other stops
            // a shared corner from counting twice.
            bool c1 = y >= viy, c2 = y < vjy, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf regular(float cx, float cy, float r, int sides, float rotation_deg) {
    std::vector<float> v;
    for (int i = 0; i < sides; ++i) {
        // Subtracting 90 degrees puts the first corner at the top, as y grows downwards.
        float a = (rotation_deg - 90.0f) * kPi / 180.0f + 2 * kPi * float(i) / float(sides);
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    return polygon(std::move(v));
}

Sdf star(float cx, float cy, float ro, float ri, int points, float rotation_deg) {
    std::vector<float> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotation_deg - 90.0f) * kPi / 180.0f + kPi * float(i) / float(points);
        // Even corners are tips and odd ones notches; with 5 points they lie 36 degrees apart.
        float r = (i % 2) ? ri : ro;
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    return polygon(std::move(v));
}

Sdf heart(float cx, float cy, float size) {
    // Two lobes and a point: three cheap shapes instead of a long outline.
    float r = size * 0.27f;
    float ly = cy - size * 0.12f;
    Sdf lobes = unite(circle(cx - r * 0.95f, ly, r), circle(cx + r * 0.95f, ly, r));
    // Half the width of the triangle's top edge, reaching the lobes' 45 degree points. For size
    // 100, r is 27 and k about 44.7.
    float k = r * 0.95f + r * 0.707f;
    Sdf point = polygon({cx - k, ly + r * 0.707f - r * 0.3f, cx + k, ly + r * 0.707f - r * 0.3f, cx, cy + size * 0.44f});
    return unite(lobes, point);
}

// The returned function holds its own copy of s, so a temporary can be passed in; the combinators
// below work the same way.
Sdf ring(const Sdf& s, float thickness) {
    float h = thickness * 0.5f;
    return [=](float x, float y) { return std::fabs(s(x, y)) - h; };
}
Sdf unite(const Sdf& a, const Sdf& b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf cut(const Sdf& a, const Sdf& b) {
    // Negating b swaps its inside and outside, so the maximum keeps what is in a but not in b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf intersect(const Sdf& a, const Sdf& b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf grow(const Sdf& s, float by) {
    return [=](float x, float y) { return s(x, y) - by; };
}
Sdf flip_y(const Sdf& s, float h) {
    return [=](float x, float y) { return s(x, h - y); };
}
Sdf rotate(const Sdf& s, float cx, float cy, float deg) {
    // The sample point is turned backwards, which makes the shape appear turned by +deg, clockwise
    // on screen.
    float a = -deg * kPi / 180.0f;
    float c = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

}  // namespace sdf

namespace paint {

Paint linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
    float dx = x1 - x0, dy = y1 - y0;
    // The lower limit avoids dividing by zero when both end points coincide.
    float len2 = std::max(1e-6f, dx * dx + dy * dy);
    return [=](float x, float y) {
        // Projects the point onto the line between the ends; beyond them the end colours continue
        // unchanged.
        float t = clamp01(((x - x0) * dx + (y - y0) * dy) / len2);
        return mix(c0, c1, t);
    };
}

Paint vertical(float y0, Rgba top, float y1, Rgba bottom) { return linear(0, y0, top, 0, y1, bottom); }

Paint radial(float cx, float cy, float r, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return mix(inner, outer, clamp01(std::hypot(x - cx, y - cy) / r)); };
}

}  // namespace paint

}  // namespace gfx
