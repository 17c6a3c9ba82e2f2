// The nine background images. Each is a pattern painted per pixel at 80 %
// opacity over the room's background colour, so the colour (black in most
// rooms, a random hue after the random colour trigger) tints every image.
#include "platform/art/art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace gfx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBaseAlpha = 0.8f;

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float fract(float v) { return v - std::floor(v); }
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Cheap stable hash of a grid cell, 0..1.
inline float hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Distance to the nearest line of a grid of period p (0 on the line).
inline float grid_dist(float v, float p) {
    float f = std::fmod(v, p);
    if (f < 0) f += p;
    return std::min(f, p - f);
}
inline float line(float dist, float width) { return clamp01(1.0f - dist / width); }

Rgba vgrad(uint32_t top, uint32_t bottom, float t) { return mix(hex(top), hex(bottom), clamp01(t)); }

Rgba pixel(int image, float x, float v) {
    const float W = 1280, H = 720;
    float ty = v / H;
    Rgba c;
    float glow = 0;   // extra light laid over the base
    Rgba glow_col{1, 1, 1, 1};
    switch (image) {
    case 0: {   // red: soft diagonal bands and a fine grid
        c = vgrad(0x2A0410, 0x9A1228, ty);
        float band = 0.5f + 0.5f * std::sin((x + v) * 2 * kPi / 360.0f);
        c = lighten(c, 0.10f * band * band);
        glow = 0.10f * std::max(line(grid_dist(x, 80), 1.2f), line(grid_dist(v, 80), 1.2f));
        glow_col = hex(0xFF8A9A);
        break;
    }
    case 1: {   // purple: rings and stars
        c = vgrad(0x12062E, 0x521A86, ty);
        float d = std::hypot(x - 980, v - 180);
        glow = 0.12f * line(grid_dist(d, 110), 2.0f) * (1 - smooth(200, 1100, d));
        int cx = int(std::floor(x / 48)), cy = int(std::floor(v / 48));
        float hx = hash(cx, cy);
        if (hx > 0.82f) {
            float sx = (float(cx) + 0.5f + (hash(cx + 7, cy) - 0.5f) * 0.6f) * 48;
            float sy = (float(cy) + 0.5f + (hash(cx, cy + 7) - 0.5f) * 0.6f) * 48;
            glow = std::max(glow, 0.9f * line(std::hypot(x - sx, v - sy), 1.6f + 1.2f * hash(cx + 3, cy + 5)));
        }
        glow_col = hex(0xE8D8FF);
        break;
    }
    case 2: {   // death: dark red, scan lines, a vignette
        c = vgrad(0x140306, 0x3A0810, ty);
        if (int(std::floor(v)) % 4 == 0) c = darken(c, 0.35f);
        float vx = (x - W * 0.5f) / (W * 0.5f), vy = (v - H * 0.5f) / (H * 0.5f);
        c = darken(c, clamp01(0.45f * (vx * vx + vy * vy)));
        glow = 0.06f * line(grid_dist(x - v * 0.4f, 240), 1.5f);
        glow_col = hex(0xFF3D3D);
        break;
    }
    case 3: {   // pink: bubbles
        c = vgrad(0x40082E, 0xC02C76, ty);
        int cx = int(std::floor(x / 140)), cy = int(std::floor(v / 140));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int gx = cx + dx, gy = cy + dy;
                float bx = (float(gx) + hash(gx, gy)) * 140, by = (float(gy) + hash(gy, gx)) * 140;
                float r = 20 + 60 * hash(gx + 11, gy + 3);
                float d = std::fabs(std::hypot(x - bx, v - by) - r);
                glow = std::max(glow, 0.16f * line(d, 2.0f));
            }
        glow_col = hex(0xFFD6EC);
        break;
    }
    case 4: {   // blue: a horizon with a glowing floor grid
        const float horizon = 470;
        if (v < horizon) {
            c = vgrad(0x040C2E, 0x1A3F9E, v / horizon);
            glow = 0.35f * std::exp(-(horizon - v) / 40.0f);
        } else {
            c = vgrad(0x0A1A52, 0x06102E, (v - horizon) / (H - horizon + 300));
            float depth = (v - horizon) + 8;
            float gz = 4000.0f / depth;               // distance into the floor
            float gx = (x - W * 0.5f) / depth * 60;   // across the floor
            float l = std::max(line(grid_dist(gz, 12), 0.5f + gz * 0.01f), line(grid_dist(gx, 40), 0.8f));
            glow = std::max(0.4f * std::exp(-(v - horizon) / 30.0f), 0.35f * l * clamp01(depth / 120));
        }
        glow_col = hex(0x5CE1FF);
        break;
    }
    case 5: {   // green: a diamond lattice and light columns
        c = vgrad(0x03241A, 0x0C7044, ty);
        float a = grid_dist(x + v, 96), b = grid_dist(x - v, 96);
        glow = 0.14f * std::max(line(a, 1.4f), line(b, 1.4f));
        float col = 0.5f + 0.5f * std::sin(x * 2 * kPi / 420.0f);
        c = lighten(c, 0.07f * col * col * col);
        glow_col = hex(0xB8FFD6);
        break;
    }
    case 6: {   // black: a quiet grid with a few lit squares
        c = vgrad(0x04050A, 0x11131C, ty);
        glow = 0.07f * std::max(line(grid_dist(x, 64), 1.0f), line(grid_dist(v, 64), 1.0f));
        int cx = int(std::floor(x / 64)), cy = int(std::floor(v / 64));
        if (hash(cx, cy) > 0.93f) glow = std::max(glow, 0.05f);
        glow_col = hex(0xC8D0E8);
        break;
    }
    case 7: {   // stripes
        float s = fract((x * 0.5f + v * 0.866f) / 90.0f);
        c = s < 0.5f ? hex(0x0C2644) : hex(0x14588A);
        c = mix(c, hex(0x0A1830), ty * 0.4f);
        glow = 0.25f * std::max(line(std::fabs(s - 0.5f) * 90, 1.0f), line(std::min(s, 1 - s) * 90, 1.0f));
        glow_col = hex(0x9BE8FF);
        break;
    }
    default: {   // 8: a tunnel of squares
        float dx = std::fabs(x - W * 0.5f) / 16.0f, dy = std::fabs(v - H * 0.5f) / 9.0f;
        float d = std::max(dx, dy);
        float ring = fract(d / 5.0f);
        c = ring < 0.5f ? hex(0x06282F) : hex(0x0B4A55);
        c = lighten(c, 0.25f * std::exp(-d / 10.0f));
        glow = 0.3f * line(std::min(ring, 1 - ring) * 5.0f * 16.0f / 16.0f, 0.08f);
        glow_col = hex(0x5CFFE1);
        break;
    }
    }
    c = mix(c, glow_col, clamp01(glow));
    c.a = kBaseAlpha + (1 - kBaseAlpha) * clamp01(glow * 2);
    return c;
}

}  // namespace

Canvas paint_background(int image, int w, int h, int view_top) {
    Canvas c(w, h);
    image = ((image % kBackgroundCount) + kBackgroundCount) % kBackgroundCount;
    auto& px = c.raw();
    const int width = c.width(), height = c.height();
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            float v = float(y - view_top) + 0.5f;
            for (int x = 0; x < width; ++x) {
                Rgba p = pixel(image, float(x) + 0.5f, v);
                px[size_t(y) * size_t(width) + size_t(x)] = {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
            }
        }
    };
    // A million and a half pixels: shared out over the cores, so the first
    // frame is not kept waiting. Every pixel depends only on its position.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (height < 64) n = 1;
    std::vector<std::thread> workers;
    int band = (height + int(n) - 1) / int(n);
    for (unsigned i = 1; i < n; ++i) {
        int y0 = int(i) * band, y1 = std::min(height, y0 + band);
        if (y0 < y1) workers.emplace_back(rows, y0, y1);
    }
    rows(0, std::min(height, band));
    for (std::thread& t : workers) t.join();
    return c;
}

}  // namespace gfx
