// A real SDL window for the front-end tests: SDL's offscreen video driver
// (unless SDL_VIDEODRIVER names another) with the software renderer, so the
// tests need no display. Tests skip only when no video driver works at all.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/sdl/app.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace sdltest {

// One window for the whole test binary.
inline sdlfe::Display* display() {
    static std::unique_ptr<sdlfe::Display> d;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        std::string error;
        // The driver asked for first, then the offscreen one.
        for (int attempt = 0; attempt < 2 && !d; ++attempt) {
            if (attempt == 1) setenv("SDL_VIDEODRIVER", "offscreen", 1);
            d = std::make_unique<sdlfe::Display>();
            if (!d->open(error, 1280, 720, true)) d.reset();
        }
        if (!d) std::fprintf(stderr, "no video driver: %s\n", error.c_str());
    }
    return d.get();
}

inline sdlfe::Fonts& fonts() {
    static sdlfe::Fonts f;
    return f;
}

#define SDLTEST_NEED_DISPLAY()                                         \
    do {                                                               \
        if (!::sdltest::display()) GTEST_SKIP() << "no video driver";  \
    } while (0)

struct Pixel {
    int r, g, b;
};

// The pixels of the current render target, read back.
struct Shot {
    int w = 0, h = 0;
    std::vector<uint32_t> px;   // 0xAARRGGBB
    Pixel at(int x, int y) const {
        uint32_t p = px[size_t(y) * size_t(w) + size_t(x)];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // Mean colour of a square around (x, y).
    Pixel mean(int x, int y, int half = 3) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) {
                if (i < 0 || j < 0 || i >= w || j >= h) continue;
                Pixel p = at(i, j);
                r += p.r; g += p.g; b += p.b; ++n;
            }
        if (!n) return {0, 0, 0};
        return {int(r / n), int(g / n), int(b / n)};
    }
};

inline Shot read_back(SDL_Renderer* r, int w, int h) {
    Shot s;
    s.w = w;
    s.h = h;
    s.px.resize(size_t(w) * size_t(h));
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.px.data(), w * 4), 0) << SDL_GetError();
    return s;
}

inline eng::SpriteId add_sprite(eng::Registry& reg, const std::string& name, int w, int h, int frames = 1) {
    eng::SpriteDef d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.mask_right = w;
    d.mask_bottom = h;
    d.frames = frames;
    return reg.add_sprite(d);
}

}  // namespace sdltest
