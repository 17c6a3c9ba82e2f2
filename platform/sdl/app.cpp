#include "platform/sdl/app.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sdlfe {

Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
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
}  // namespace

bool Display::open(std::string& error, int width, int height, bool hidden) {
    if (!choose_driver(error)) return false;
    // Fingers arrive as touch events; mouse events made up from them are
    // ignored, and no touch events are made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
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
    window_ = SDL_CreateWindow("Cube Cadence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

void Display::output_size(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

void Display::window_size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

int run(Display& d, Input& input, eng::World& world, Renderer& renderer, LoopStats* stats, uint64_t max_drawn_frames) {
    const double tick = 1.0 / eng::kFps;
    // Without a vsync that really waits, draw at most this often.
    const double min_draw = 1.0 / 120.0;
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    double owed = tick;   // the first logic frame runs at once
    LoopStats local;
    LoopStats& st = stats ? *stats : local;

    while (!world.ended()) {
        Uint64 begin = SDL_GetPerformanceCounter();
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
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        last = now;
        owed += dt;
        int steps = 0;
        while (owed >= tick && steps < kMaxCatchUp && !world.ended()) {
            world.frame(input.take());
            input.set_view(ww, wh, world.view_angle);   // a turn in this frame moves a held pointer
            renderer.add_effects(world.effects());
            owed -= tick;
            ++steps;
            ++st.logic_frames;
        }
        if (owed >= tick) owed = 0;
        if (input.take_stall()) {   // a message box stood open: start the clock afresh
            owed = 0;
            last = SDL_GetPerformanceCounter();
        }
        if (world.ended()) break;

        renderer.step_particles(dt);
        int ow = 0, oh = 0;
        d.output_size(ow, oh);
        renderer.render(frame_of(world), ow, oh);
        SDL_RenderPresent(d.renderer());
        ++st.drawn_frames;
        if (st.first_draw_ms < 0) st.first_draw_ms = double(SDL_GetPerformanceCounter() - start) * 1000.0 / freq;
        if (max_drawn_frames && st.drawn_frames >= max_drawn_frames) break;

        double spent = double(SDL_GetPerformanceCounter() - begin) / freq;
        if (spent < min_draw) SDL_Delay(Uint32((min_draw - spent) * 1000.0));
    }
    return 0;
}

}  // namespace sdlfe
