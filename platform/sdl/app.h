// The game window and its loop: logic at a fixed 30 frames a second,
// drawing every display refresh (at most 60 a second without vsync), input
// polled right before each logic frame.
#pragma once

#include "platform/core/world.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace sdlfe {

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens a resizable window (1280x720 unless asked otherwise) with a
    // vsynced renderer, falling back to the software renderer. False, with
    // the reason, when there is no display to open it on.
    bool open(std::string& error, int width = 1280, int height = 720, bool hidden = false);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // Drawable size in pixels, and the window's size in event units.
    void output_size(int& w, int& h) const;
    void window_size(int& w, int& h) const;
    // The window went away under the game (destroyed by another program, or
    // the display's connection broke): the loop ends the game as a close.
    bool lost() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool inited_ = false;
};

// Drawn frames a second at most, where no vsync paces the drawing.
constexpr int kMaxDrawRate = 60;
// Seconds the logic waits at most for a song that is still being made.
constexpr double kMaxSongWait = 5.0;

struct LoopStats {
    uint64_t logic_frames = 0, drawn_frames = 0;
    double first_draw_ms = -1;   // from the loop's start to the first presented frame
    // The frame just presented, as the renderer was given it: good until the
    // next logic frame.
    FrameView drawn;
    // Called after each presented frame with the seconds since the loop began.
    std::function<void(const LoopStats&, double)> on_draw;
};

// The loop's time: seconds since some start, and a way to wait. The real one
// reads SDL's performance counter; tests give their own, to stall it.
struct LoopClock {
    std::function<double()> now;
    std::function<void(double)> sleep;
    static LoopClock real();
};

// Runs until the game ends or the window is closed or lost (which ends the
// game: its game-end handlers run). Logic frames run as the time owed comes due,
// all of them even after a stall, so the level keeps time with its song;
// each drawn frame shows the instances between the last two logic frames,
// but for what the newest frame's presses changed, shown at once (Motion).
// Returns the exit code.
int run(Display& d, Input& input, eng::World& world, Renderer& renderer, LoopStats* stats = nullptr,
        uint64_t max_drawn_frames = 0, const LoopClock* clock = nullptr);

}  // namespace sdlfe
