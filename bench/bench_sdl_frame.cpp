// Front-end figures, printed: time from start to the first drawn frame, the
// spread of the scroll from one drawn frame to the next, the time from a
// key press to the first drawn frame that shows it, and the draw time per
// frame of a busy level (the last one, on its recorded winning run) at
// 1280x720 with SDL's software renderer (the slowest one the game can get),
// at every view rotation.
//
//   bench_sdl_frame            print the figures
//   bench_sdl_frame shot DIR   also write DIR/level.bmp, DIR/menu.bmp, ...
//   bench_sdl_frame input      only the time from a press to the screen
//
// Runs under SDL's offscreen video driver unless SDL_VIDEODRIVER says
// otherwise, so it needs no display.
#include "bench/sdl_scenes.h"
#include "objects/game.h"
#include "objects/levels.h"
#include "objects/looks.h"
#include "objects/names.h"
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
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Figures {
    double min = 0, p50 = 0, p95 = 0, p99 = 0, max = 0, mean = 0, sd = 0;
};

Figures figures(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.min = v.front();
    f.p50 = v[v.size() / 2];
    f.p95 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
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

// Input to screen: the time from a key press to the first presented frame
// that shows it, through the game's own loop (sdlfe::run, with its clock,
// its sleeps, its input and its drawing between logic frames). The level is
// NIVEL_01 played with no input, where the cube runs on flat ground for its
// first five seconds: each press comes at a random moment (fixed seed) of
// its own run of the loop, started a random number of logic frames into the
// level; the up arrow, pushed from another thread as a keyboard would push
// it, held 100 ms. The first drawn frame of each run is held up by 34 to
// 67 ms, as a room's first frames are while its sprites are painted, so the
// drawing falls at a random point between logic frames, as in the game (or
// on a display whose refresh paces the drawing). A loop that has never
// been held up draws right on its logic frames, the worst case for the
// drawing between frames: measured too, on fewer presses.
//
// What counts as shown: the presented frame draws the cube (its place as
// drawn between logic frames, its sprite, image, angle, scale, colour) other
// than the same frame would draw it without the press, by at least a pixel.
// "Without the press" is the level played on with no input at all, drawn
// at the same point between the same logic frames; each run checks that
// its frames match it exactly until the press. "In full": drawn at least as
// far off as the first logic frame that took the press puts the cube, so
// none of that frame's effect is held back by the drawing between frames.
// The time is taken when SDL_RenderPresent returns: what the display adds
// after that (its refresh, a compositor) is not in it.
void input_to_screen(sdlfe::Display& display, eng::Registry& reg, sdlfe::Fonts& fonts, int presses, bool held_up_first) {
    const char* room = "NIVEL_01";
    const eng::TypeId cube = reg.id(game::name::kCube);
    struct Pose {
        const eng::DrawItem* item = nullptr;
        sdlfe::Offset off;
    };
    auto pose_of = [cube](const sdlfe::FrameView& f) {
        Pose p;
        if (!f.items) return p;
        for (size_t i = 0; i < f.items->size(); ++i) {
            const eng::DrawItem& it = (*f.items)[i];
            if (it.type != cube || it.kind != eng::DrawItem::Sprite) continue;
            p.item = &it;
            if (f.motion && f.motion->size() == f.items->size()) p.off = (*f.motion)[i];
            break;
        }
        return p;
    };
    // The level with no input, frame by frame: the cube's item and move.
    constexpr int kLast = 160;   // frames on flat ground
    std::vector<std::pair<eng::DrawItem, sdlfe::Offset>> still(1);   // nothing drawn before the first frame
    {
        scenes::RoomRun base(room, false);
        for (int n = 1; n <= kLast; ++n) {
            base.step();
            const Pose p = pose_of(base.view());
            if (!p.item) {
                std::fprintf(stderr, "input to screen: no cube in %s at frame %d\n", room, n);
                return;
            }
            still.emplace_back(*p.item, p.off);
        }
    }

    sdlfe::Renderer renderer(display.renderer(), reg, fonts);
    std::mt19937 rng(2027);
    std::uniform_int_distribution<int> start_frame(5, 110);
    std::uniform_real_distribution<double> held_up(1.0 / eng::kFps, 2.0 / eng::kFps);
    // Two logic frames' worth of moments: every phase of the press against
    // the logic and the drawing.
    constexpr double kEarliest = 0.12, kHeld = 0.1;
    std::uniform_real_distribution<double> moment(kEarliest, kEarliest + 2.0 / eng::kFps);
    const uint64_t max_drawn = uint64_t((kEarliest + 2.0 / eng::kFps + 0.2) * sdlfe::kMaxDrawRate);
    std::vector<double> shown, full;
    int missed = 0, off_course = 0;
    for (int trial = 0; trial < presses; ++trial) {
        const int k = start_frame(rng);
        const double stall = held_up(rng), at = moment(rng);
        scenes::RoomRun run(room, false);
        run.run(k);
        renderer.clear_particles();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
        sdlfe::Input input;
        sdlfe::LoopStats st;
        std::atomic<bool> pressed{false};
        Clock::time_point press_time;
        double shown_ms = -1, full_ms = -1, first_effect = 0;
        bool diverged = false;
        st.on_draw = [&](const sdlfe::LoopStats& s, double) {
            if (held_up_first && s.drawn_frames == 1) std::this_thread::sleep_for(std::chrono::duration<double>(stall));
            const auto now = Clock::now();
            const size_t n = size_t(k) + size_t(s.logic_frames);
            const Pose p = pose_of(s.drawn);
            if (n >= still.size() || !p.item) return;
            const eng::DrawItem& was = still[n].first;
            const sdlfe::Offset& was_off = still[n].second;
            const double back = sdlfe::held_back(s.drawn.blend);
            const double drawn_off = std::max(std::fabs((p.item->x - p.off.dx * back) - (was.x - was_off.dx * back)),
                                              std::fabs((p.item->y - p.off.dy * back) - (was.y - was_off.dy * back)));
            const double logic_off = std::max(std::fabs(p.item->x - was.x), std::fabs(p.item->y - was.y));
            const bool looks = p.item->sprite != was.sprite || p.item->frame != was.frame ||
                               p.item->angle != was.angle || p.item->xscale != was.xscale ||
                               p.item->yscale != was.yscale || p.item->colour != was.colour ||
                               p.item->alpha != was.alpha;
            if (!pressed.load()) {
                if (drawn_off != 0 || logic_off != 0 || looks) diverged = true;
                return;
            }
            const double ms = std::chrono::duration<double, std::milli>(now - press_time).count();
            if (first_effect == 0 && (logic_off > 0 || looks)) first_effect = std::max(logic_off, 1e-9);
            if (shown_ms < 0 && (drawn_off >= 1 || looks)) shown_ms = ms;
            if (full_ms < 0 && first_effect > 0 && (drawn_off >= first_effect - 1e-6 || (logic_off == 0 && looks)))
                full_ms = ms;
        };
        const auto start = Clock::now();
        std::thread keyboard([&] {
            auto key = [](Uint32 type) {
                SDL_Event e{};
                e.type = type;
                e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = SDLK_UP;
                e.key.keysym.scancode = SDL_SCANCODE_UP;
                SDL_PushEvent(&e);
            };
            std::this_thread::sleep_until(start + std::chrono::duration<double>(at));
            press_time = Clock::now();
            pressed.store(true);
            key(SDL_KEYDOWN);
            std::this_thread::sleep_until(start + std::chrono::duration<double>(at + kHeld));
            key(SDL_KEYUP);
        });
        sdlfe::run(display, input, run.world(), renderer, &st, max_drawn);
        keyboard.join();
        if (diverged) ++off_course;
        else if (shown_ms < 0 || full_ms < 0) ++missed;
        else {
            shown.push_back(shown_ms);
            full.push_back(full_ms);
        }
    }
    const Figures a = figures(shown), b = figures(full);
    std::printf("input to screen, %s, %zu presses of the up arrow at random moments, %s:\n", room, shown.size(),
                held_up_first ? "drawn at random points between logic frames" : "drawn on the logic frames");
    std::printf("    shown (the cube drawn a pixel or more off):  p50 %5.1f ms, p95 %5.1f ms, max %5.1f ms\n", a.p50,
                a.p95, a.max);
    std::printf("    in full (as the logic frame has it):         p50 %5.1f ms, p95 %5.1f ms, max %5.1f ms\n", b.p50,
                b.p95, b.max);
    std::printf("    (aim p95 < 50 ms: a logic frame and a drawn frame)\n");
    if (missed || off_course)
        std::printf("    %d presses not shown within the run, %d runs off their level's course before the press\n",
                    missed, off_course);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::string shot_dir = (argc >= 3 && std::string(argv[1]) == "shot") ? argv[2] : "";
    gfx::use_looks(game::looks());
    const bool input_only = argc >= 2 && std::string(argv[1]) == "input";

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

    input_to_screen(display, world->registry(), fonts, 200, true);
    input_to_screen(display, world->registry(), fonts, 100, false);
    if (input_only) return 0;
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
