#include "platform/sdl/app.h"

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/x11_guard.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace sdlfe {

Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    settle_x11_window();
    if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
bool set(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

// The drivers that can show a window here. SDL falls back to an invisible
// offscreen window when none works, which is no use to a player: without a
// display the game should say so and stop. An explicit SDL_VIDEODRIVER is
// taken as it is (tests and tools render offscreen on purpose).
bool choose_driver(std::string& error) {
    if (set("SDL_VIDEODRIVER")) return true;
    std::string list;
    if (set("DISPLAY")) list += "x11,";
    if (set("WAYLAND_DISPLAY")) list += "wayland,";
    std::error_code ec;
    if (std::filesystem::exists("/dev/dri", ec)) list += "KMSDRM,";
    if (list.empty()) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    list.pop_back();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
    return true;
}

// A GL driver that draws on the processor (llvmpipe, softpipe) costs far more
// than SDL's own software renderer: a dozen threads, tens of megabytes, and
// a vsync that does not wait.
bool drawn_on_the_processor(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string n = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// Without a GPU device node every GL driver is a processor one: not worth
// loading at all.
bool gpu_present() {
    // The non-throwing steps: a listing that fails part way means no GPU,
    // not a crash at start.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        if (path.filename().string().rfind("renderD", 0) == 0 && access(path.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}
}  // namespace

bool Display::open(std::string& error, int width, int height, bool hidden) {
    if (!choose_driver(error)) return false;
    // Fingers arrive as touch events; mouse events made up from them are
    // ignored, and no touch events are made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer shows its pixels straight through the window
    // system, not through a GL texture (which would load a GL driver).
    if (!set("SDL_FRAMEBUFFER_ACCELERATION")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    inited_ = true;
    const char* drv = SDL_GetCurrentVideoDriver();
    if (!set("SDL_VIDEODRIVER") && drv && (std::string(drv) == "offscreen" || std::string(drv) == "dummy")) {
        error = "no display could be opened";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    auto make_window = [&] {
        window_ = SDL_CreateWindow("Cube Cadence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) return false;
        guard_x11_window(window_);
        SDL_SetWindowMinimumSize(window_, 320, 180);
        return true;
    };
    if (!make_window()) {
        error = SDL_GetError();
        return false;
    }
    const bool chosen = set("SDL_RENDER_DRIVER");
    if (chosen || gpu_present())
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ && !chosen && drawn_on_the_processor(renderer_)) {
        // Video starts afresh, so the GL driver and its threads go with the
        // old connection to the display.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        malloc_trim(0);   // and the memory it took returns to the system
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !make_window()) {
            error = SDL_GetError();
            return false;
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    // The software renderer takes the vsync flag and never waits.
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    return true;
}

void Display::output_size(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

void Display::window_size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

bool Display::lost() const { return x11_window_lost(); }

LoopClock LoopClock::real() {
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 zero = SDL_GetPerformanceCounter();
    LoopClock c;
    c.now = [freq, zero] { return double(SDL_GetPerformanceCounter() - zero) / freq; };
    c.sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    return c;
}

int run(Display& d, Input& input, eng::World& world, Renderer& renderer, LoopStats* stats, uint64_t max_drawn_frames,
        const LoopClock* clock) {
    const LoopClock real = clock ? LoopClock{} : LoopClock::real();
    const LoopClock& c = clock ? *clock : real;
    // A vsync that really waits paces the drawing; this only guards against
    // one that says it does and doesn't.
    const double min_draw = 1.0 / (d.vsync() ? 4 * kMaxDrawRate : kMaxDrawRate);
    const double start = c.now();
    double last = start, next_draw = start;
    FrameClock logic;
    Motion motion;
    LoopStats local;
    LoopStats& st = stats ? *stats : local;
    // A broken connection to the display ends the process from inside Xlib;
    // the game is stored first, unless a logic frame is halfway through.
    bool in_frame = false;
    double song_wait_since = -1;
    set_x11_connection_lost([&] {
        if (!in_frame && !world.ended()) world.end_game_now();
    });
    struct Forget {
        ~Forget() { set_x11_connection_lost(nullptr); }
    } forget;
    // A window taken away under the game ends it as a close does.
    auto window_gone = [&] {
        if (!d.lost()) return false;
        if (!world.ended()) world.end_game_now();
        return true;
    };

    while (!world.ended()) {
        int ww = 0, wh = 0;
        d.window_size(ww, wh);
        input.set_view(ww, wh, world.view_angle);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                // Closing the window ends the game, so progress is saved.
                world.end_game_now();
                return 0;
            }
            input.handle(e);
        }
        if (window_gone()) return 0;
        const double now = c.now();
        const double dt = now - last;
        last = now;
        const int due = logic.advance(dt);
        for (int i = 0; i < due && !world.ended(); ++i) {
            // A song asked for and still being made holds the logic (the
            // frame on screen stays), so the level and its song start
            // together; the wait is not owed. A render that never ends
            // holds it only so long.
            if (world.services().sound_pending()) {
                if (song_wait_since < 0) song_wait_since = now;
                if (now - song_wait_since < kMaxSongWait) {
                    logic.restart();
                    break;
                }
            } else {
                song_wait_since = -1;
            }
            in_frame = true;
            const std::vector<eng::InputEvent> taken = input.take();
            world.frame(taken);
            in_frame = false;
            renderer.add_effects(world.effects());
            motion.logic_frame(world.draw_list(), taken);
            ++st.logic_frames;
        }
        if (input.take_stall()) {   // a message box stood open: start the clock afresh
            logic.restart();
            last = c.now();
        }
        if (world.ended()) break;

        renderer.step_particles(dt);
        int ow = 0, oh = 0;
        d.output_size(ow, oh);
        FrameView view = frame_of(world);
        view.motion = &motion.offsets();
        view.blend = logic.blend();
        renderer.render(view, ow, oh);
        SDL_RenderPresent(d.renderer());
        if (window_gone()) return 0;
        ++st.drawn_frames;
        const double drawn = c.now();
        if (st.first_draw_ms < 0) st.first_draw_ms = (drawn - start) * 1000.0;
        st.drawn = view;
        if (st.on_draw) st.on_draw(st, drawn - start);
        if (max_drawn_frames && st.drawn_frames >= max_drawn_frames) break;

        // Sleep to the next drawing time; after a slow frame, start afresh
        // rather than rush to make up for it.
        next_draw = std::max(next_draw + min_draw, drawn - min_draw);
        if (next_draw > drawn) c.sleep(next_draw - drawn);
    }
    return 0;
}

}  // namespace sdlfe
