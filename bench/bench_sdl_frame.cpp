// Front-end figures, printed: time from start to the first drawn frame, the
// spread of the scroll from one drawn frame to the next, and the draw time
// per frame of a busy level (the last one, on its recorded winning run) at
// 1280x720 with SDL's software renderer (the slowest one the game can get),
// at every view rotation.
//
//   bench_sdl_frame            print the figures
//   bench_sdl_frame shot DIR   also write DIR/level.bmp, DIR/menu.bmp, ...
//
// Runs under SDL's offscreen video driver unless SDL_VIDEODRIVER says
// otherwise, so it needs no display.
#include "bench/sdl_scenes.h"
#include "objects/game.h"
#include "objects/levels.h"
#include "objects/looks.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/sdl/app.h"
#include "platform/art/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/renderer.h"
#include "platform/headless/headless_services.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Figures {
    double min = 0, p50 = 0, p99 = 0, max = 0, mean = 0, sd = 0;
};

Figures figures(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.min = v.front();
    f.p50 = v[v.size() / 2];
    f.p99 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    f.max = v.back();
    for (double x : v) f.mean += x;
    f.mean /= double(v.size());
    for (double x : v) f.sd += (x - f.mean) * (x - f.mean);
    f.sd = std::sqrt(f.sd / double(v.size()));
    return f;
}

// How far the level scrolls from one drawn frame to the next, drawn at
// 60 Hz with a little jitter as a real display gives: with every instance
// where its last logic frame left it, and between the last two.
void scroll_steps(const char* room) {
    scenes::RoomRun run(room);
    sdlfe::FrameClock clock;
    std::minstd_rand rng(7);
    std::uniform_real_distribution<double> jitter(-0.0015, 0.0015);
    using Places = std::unordered_map<uint64_t, double>;
    Places last_at, last_between;
    std::vector<double> at, between;
    auto step_of = [](const Places& before, const Places& now) {
        std::vector<double> d;
        for (const auto& [k, x] : now)
            if (auto it = before.find(k); it != before.end()) d.push_back(it->second - x);
        if (d.empty()) return -1.0;
        std::nth_element(d.begin(), d.begin() + long(d.size() / 2), d.end());
        return d[d.size() / 2];
    };
    for (int drawn = 0; drawn < 1200 && !run.ended(); ++drawn) {
        const int due = clock.advance(1.0 / 60 + jitter(rng));
        for (int i = 0; i < due; ++i) run.step();
        const double back = 1.0 - clock.blend();
        const sdlfe::FrameView f = run.view();
        Places now_at, now_between;
        for (size_t i = 0; i < f.items->size(); ++i) {
            const eng::DrawItem& it = (*f.items)[i];
            if (!it.owner.valid()) continue;
            const uint64_t k = (uint64_t(it.owner.slot) << 32) | it.owner.gen;
            if (now_at.count(k)) continue;
            now_at[k] = it.x;
            now_between[k] = it.x - (*f.motion)[i].dx * back;
        }
        if (drawn > 0) {
            double a = step_of(last_at, now_at), b = step_of(last_between, now_between);
            if (a >= 0 && b >= 0) {
                at.push_back(a);
                between.push_back(b);
            }
        }
        last_at.swap(now_at);
        last_between.swap(now_between);
    }
    Figures a = figures(at), b = figures(between);
    std::printf("scroll per drawn frame, %s at 60 Hz, %zu frames:\n", room, at.size());
    std::printf("    at the last logic frame:      min %5.2f  median %5.2f  max %5.2f px, sd %.2f px\n", a.min, a.p50,
                a.max, a.sd);
    std::printf("    between the last two frames:  min %5.2f  median %5.2f  max %5.2f px, sd %.2f px\n", b.min, b.p50,
                b.max, b.sd);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::string shot_dir = (argc >= 3 && std::string(argv[1]) == "shot") ? argv[2] : "";
    gfx::use_looks(game::looks());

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
    std::unique_ptr<eng::World> world = game::make_world(svc);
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
    std::printf("start to first drawn frame: %.1f ms (the game's first room; aim < 300 ms)\n", first_frame);

    scroll_steps("NIVEL_01");

    // A busy level, as its recorded winning run shows it: a frame kept every
    // few, each drawn between two logic frames.
    const char* busy_room = "NIVEL_10";
    std::vector<scenes::Still> stills;
    {
        scenes::RoomRun run(busy_room);
        while (!run.ended() && stills.size() < 500) {
            run.run(6);
            stills.emplace_back(run);
        }
    }
    size_t items = 0;
    for (const scenes::Still& st : stills) items += st.items.size();
    const eng::Registry& reg = world->registry();
    sdlfe::Renderer busy(r, reg, fonts);
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        for (const scenes::Still& st : stills) busy.render(st.view(angle, 0.5), ow, oh);   // every texture painted once
        std::vector<double> times, scene_t, compose_t;
        for (const scenes::Still& st : stills) {
            auto t = Clock::now();
            busy.render(st.view(angle, 0.5), ow, oh);
            SDL_RenderPresent(r);
            times.push_back(ms_since(t));
        }
        for (const scenes::Still& st : stills) {
            auto t = Clock::now();
            busy.render_scene(st.view(angle, 0.5));
            scene_t.push_back(ms_since(t));
            t = Clock::now();
            busy.compose(angle, ow, oh);
            compose_t.push_back(ms_since(t));
        }
        Figures f = figures(times);
        std::printf("%s, %zu frames of %zu items on average, view %3.0f deg: draw p50 %.2f ms, p99 %.2f ms, max %.2f ms "
                    "(aim p99 < 8 ms)\n",
                    busy_room, stills.size(), stills.empty() ? 0 : items / stills.size(), angle, f.p50, f.p99, f.max);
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
        auto shot = [&](const sdlfe::FrameView& f, const std::string& name) {
            sdlfe::Renderer fresh(r, reg, fonts);
            fresh.render(f, ow, oh);
            std::string path = shot_dir + "/" + name + ".bmp";
            if (!scenes::save_bmp(r, ow, oh, path)) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
        };
        // Screens of the game's rooms a little after they open.
        for (auto [room, name] : {std::pair{game::room::kMainMenu, "menu"},
                                  std::pair{game::kLevels[0].rooms.select_page, "select"},
                                  std::pair{game::room::kSettings, "settings"}}) {
            scenes::RoomRun run(room);
            run.run(20);
            shot(run.view(), name);
        }
        {
            scenes::RoomRun run("NIVEL_01");
            run.run(300);
            shot(run.view(), "level");
            sdlfe::FrameView turned = run.view();
            turned.view_angle = 90;
            shot(turned, "level_90");
            while (!run.ended() && run.world().room_index() == run.world().find_room("NIVEL_01") && run.frame() < 20000)
                run.step();
            run.run(60);
            shot(run.view(), "end");
        }
        // Every sprite of the sheets in a grid, to judge the looks.
        for (int page = 0; page * 60 < reg.sprite_count(); ++page) {
            std::vector<eng::DrawItem> all;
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
                all.push_back(it);
                eng::DrawItem label;
                label.kind = eng::DrawItem::Text;
                label.text = d.name.substr(0, 16);
                label.x = it.x + 56;
                label.y = it.y + 100;
                label.size = 11;
                all.push_back(label);
            }
            sdlfe::FrameView f;
            f.items = &all;
            f.background = 6;
            shot(f, "sheet" + std::to_string(page));
        }
    }
    return 0;
}
