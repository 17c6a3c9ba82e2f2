// The game's own rooms, run headless for the renderer's benchmarks and
// screenshots: any room from its file, a level with its recorded winning
// input, and what the window would show of it frame by frame.
#pragma once

#include "objects/game.h"
#include "platform/core/file.h"
#include "platform/core/input_script.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"
#include "platform/sdl/motion.h"
#include "platform/sdl/renderer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace scenes {

// The recorded winning run of level room ROOM, when there is one.
inline std::string solution_path(const std::string& room) {
    return game::asset_dir() + "/../tests/data/inputs/" + room + ".solution";
}

// One room of the game, started as the game would enter it, stepped with
// the recorded input of its level (if any, and unless `recorded` is false)
// and followed as the window follows it between logic frames.
class RoomRun {
public:
    explicit RoomRun(const std::string& room, bool recorded = true) : world_(game::make_world(svc_)) {
        const int index = world_->find_room(room);
        if (index < 0) {
            std::fprintf(stderr, "the game has no room named %s\n", room.c_str());
            std::exit(1);
        }
        std::string why;
        if (auto text = recorded ? eng::read_file(solution_path(room), eng::kInputText, why) : std::nullopt) {
            std::string err;
            if (!eng::parse_input_script(*text, solution_path(room), script_, err)) {
                std::fprintf(stderr, "%s\n", err.c_str());
                std::exit(1);
            }
        }
        world_->start(index);
        motion_.logic_frame(world_->draw_list());
    }

    // One logic frame with the recorded input of that frame.
    void step() {
        static const std::vector<eng::InputEvent> none;
        ++frame_;
        auto it = script_.find(frame_);
        const std::vector<eng::InputEvent>& input = it == script_.end() ? none : it->second;
        world_->frame(input);
        motion_.logic_frame(world_->draw_list(), input);
    }
    void run(int frames) {
        for (int i = 0; i < frames && !ended(); ++i) step();
    }
    bool ended() const { return world_->ended(); }
    uint64_t frame() const { return frame_; }

    eng::World& world() { return *world_; }
    const sdlfe::Motion& motion() const { return motion_; }
    // What the window shows `blend` of the way to the next logic frame.
    sdlfe::FrameView view(double blend = 1) const {
        sdlfe::FrameView f = sdlfe::frame_of(*world_);
        f.motion = &motion_.offsets();
        f.blend = blend;
        return f;
    }

private:
    eng::HeadlessServices svc_;
    std::unique_ptr<eng::World> world_;
    eng::InputScript script_;
    sdlfe::Motion motion_;
    uint64_t frame_ = 0;
};

// What the renderer's target holds now, as a BMP file.
inline bool save_bmp(SDL_Renderer* r, int w, int h, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
                    SDL_SaveBMP(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A frame kept to be drawn again and again: its draw list, its motion and
// its looks.
struct Still {
    std::vector<eng::DrawItem> items;
    std::vector<sdlfe::Offset> motion;
    int background = 0;
    int32_t colour = 0;

    explicit Still(const RoomRun& r) : items(r.view().items ? *r.view().items : std::vector<eng::DrawItem>{}),
                                       motion(r.motion().offsets()) {
        const sdlfe::FrameView f = r.view();
        background = f.background;
        colour = f.background_colour;
    }
    sdlfe::FrameView view(double angle, double blend) const {
        sdlfe::FrameView f;
        f.items = &items;
        f.motion = &motion;
        f.blend = blend;
        f.background = background;
        f.background_colour = colour;
        f.view_angle = angle;
        return f;
    }
};

}  // namespace scenes
