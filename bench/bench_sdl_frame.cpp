// Front-end figures, printed: time from start to the first drawn frame, and
// the draw time per frame of a busy level screen at 1280x720 with SDL's
// software renderer (the slowest one the game can get).
//
//   bench_sdl_frame            print the figures
//   bench_sdl_frame shot DIR   also write DIR/level.bmp, DIR/menu.bmp, ...
//
// Runs under SDL's offscreen video driver unless SDL_VIDEODRIVER says
// otherwise, so it needs no display.
#include "bench/sdl_scenes.h"
#include "objects/game.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/sdl/app.h"
#include "platform/art/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "platform/headless/headless_services.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Figures {
    double p50 = 0, p99 = 0, max = 0, mean = 0;
};

Figures figures(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.p50 = v[v.size() / 2];
    f.p99 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    f.max = v.back();
    for (double x : v) f.mean += x;
    f.mean /= double(v.size());
    return f;
}

bool save(SDL_Renderer* r, int w, int h, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              SDL_SaveBMP(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A small level built from the game's own types, for when the room files
// are not there.
std::vector<eng::RoomDef> stand_in_rooms() {
    eng::RoomDef r;
    r.name = "BENCH";
    r.width = 4000;
    r.background = 4;
    eng::Registry& reg = game::registry();
    auto place = [&](const char* type, double x, double y) {
        eng::TypeId t = reg.find(type);
        if (t != eng::kNoType) r.placements.push_back({t, x, y, 0});
    };
    for (int i = 0; i < 60; ++i) {
        place("O_PON_ARRIBA", i * 64, 592);
        place("O_PON_CENTRO", i * 64, 656);
    }
    for (int i = 0; i < 12; ++i) place("O_PICO_02", 900 + i * 256, 528);
    place("NORMAL", 300, 532);
    return {r};
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::string shot_dir = (argc >= 3 && std::string(argv[1]) == "shot") ? argv[2] : "";

    // Start-up as the game does it, up to the first presented frame.
    sdlfe::Display display;
    std::string error;
    if (!display.open(error, 1280, 720, true)) {
        std::fprintf(stderr, "bench_sdl_frame: no video driver: %s\n", error.c_str());
        return 1;
    }
    SDL_Renderer* r = display.renderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    eng::HeadlessServices svc;
    std::unique_ptr<eng::World> world;
    bool real_rooms = std::filesystem::exists(game::asset_dir() + "/rooms/order.txt");
    world = real_rooms ? game::make_world(svc) : game::make_world(svc, stand_in_rooms());
    sdlfe::Fonts fonts({game::asset_dir() + "/fonts"});
    sdlfe::Renderer renderer(r, world->registry(), fonts);
    world->start();
    world->frame({});
    int ow = 0, oh = 0;
    display.output_size(ow, oh);
    renderer.render(sdlfe::frame_of(*world), ow, oh);
    SDL_RenderPresent(r);
    const double first_frame = ms_since(start);

    std::printf("renderer: %s, output %dx%d, font %s\n", info.name, ow, oh,
                fonts.ok() ? fonts.path().c_str() : "(none)");
    std::printf("start to first drawn frame: %.1f ms (%s; aim < 300 ms)\n", first_frame,
                real_rooms ? "the game's first room" : "a stand-in room");

    // Busy level screen, drawn over and over as it scrolls.
    eng::Registry reg = world->registry();
    sdlfe::Renderer busy(r, reg, fonts);
    for (double angle : {0.0, 90.0, 180.0}) {
        std::vector<double> times;
        size_t items = 0;
        for (int i = 0; i < 40; ++i) {   // warm: every texture painted once
            scenes::Scene sc = scenes::busy_level(reg, i);
            sc.angle = angle;
            busy.render(sc.view(), ow, oh);
        }
        for (int i = 0; i < 600; ++i) {
            scenes::Scene sc = scenes::busy_level(reg, i);
            sc.angle = angle;
            items = sc.items.size();
            if (i % 30 == 0) busy.add_effects(sc.effects);
            busy.step_particles(1.0 / 60);
            auto t = Clock::now();
            busy.render(sc.view(), ow, oh);
            SDL_RenderPresent(r);
            times.push_back(ms_since(t));
        }
        Figures f = figures(times);
        std::printf("busy level, %zu items, view %3.0f deg: draw p50 %.2f ms, p99 %.2f ms, max %.2f ms (aim p99 < 8 ms)\n",
                    items, angle, f.p50, f.p99, f.max);
        std::vector<double> scene_t, compose_t;
        for (int i = 0; i < 200; ++i) {
            scenes::Scene sc = scenes::busy_level(reg, i);
            sc.angle = angle;
            auto t = Clock::now();
            busy.render_scene(sc.view());
            scene_t.push_back(ms_since(t));
            t = Clock::now();
            busy.compose(angle, ow, oh);
            compose_t.push_back(ms_since(t));
        }
        std::printf("    of which scene p50 %.2f ms, window compose p50 %.2f ms\n", figures(scene_t).p50,
                    figures(compose_t).p50);
    }
    {
        // Painting cost per sprite (CPU only), slowest first.
        std::vector<std::pair<double, std::string>> paint;
        for (int s = 0; s < reg.sprite_count(); ++s) {
            const eng::SpriteDef& d = reg.sprite(s);
            auto t = Clock::now();
            gfx::Canvas c = gfx::paint_sprite(d.name, d.width, d.height, 0, d.frames, &fonts);
            paint.push_back({ms_since(t), d.name});
        }
        std::sort(paint.rbegin(), paint.rend());
        std::printf("slowest sprites to paint:");
        for (size_t i = 0; i < 6 && i < paint.size(); ++i) std::printf(" %s %.1f ms,", paint[i].second.c_str(), paint[i].first);
        std::printf("\n");
        auto t = Clock::now();
        gfx::paint_background(3, view::kSceneSize, view::kSceneSize, view::kSceneTop);
        std::printf("one background image: %.1f ms\n", ms_since(t));
    }
    {
        auto t = Clock::now();
        sdlfe::Renderer cold(r, reg, fonts);
        cold.warm_up();
        std::printf("painting every sprite and background: %.1f ms for %d sprites\n", ms_since(t), reg.sprite_count());
    }

    if (!shot_dir.empty()) {
        std::filesystem::create_directories(shot_dir);
        auto shot = [&](scenes::Scene sc, const std::string& name) {
            sdlfe::Renderer fresh(r, reg, fonts);
            fresh.add_effects(sc.effects);
            fresh.step_particles(0.12);
            fresh.render(sc.view(), ow, oh);
            std::string path = shot_dir + "/" + name + ".bmp";
            if (!save(r, ow, oh, path)) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
        };
        shot(scenes::busy_level(reg, 0), "level");
        shot(scenes::menu(reg), "menu");
        shot(scenes::select_page(reg), "select");
        shot(scenes::settings(reg), "settings");
        shot(scenes::end_screen(reg), "end");
        shot(scenes::sections(reg), "sections");
        scenes::Scene rot = scenes::busy_level(reg, 0);
        rot.angle = 90;
        shot(rot, "level_90");
        // Every sprite of the sheets in a grid, to judge the looks.
        for (int page = 0; page * 60 < reg.sprite_count(); ++page) {
            scenes::Scene all;
            all.background = 6;
            for (int i = 0; i < 60 && page * 60 + i < reg.sprite_count(); ++i) {
                int s = page * 60 + i;
                const eng::SpriteDef& d = reg.sprite(s);
                double cell = 128;
                double sx = std::min(2.0, 110.0 / std::max(d.width, d.height));
                eng::DrawItem it;
                it.sprite = s;
                it.x = (i % 10) * cell + 8;
                it.y = (i / 10) * (cell - 10) + 8;
                it.xscale = it.yscale = sx;
                all.items.push_back(it);
                scenes::text(all, d.name.substr(0, 16), it.x + 56, it.y + 100, eng::kWhite, 11, 0);
            }
            shot(all, "sheet" + std::to_string(page));
        }
    }
    return 0;
}
