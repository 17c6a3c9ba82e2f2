// A picture of each level in play: the level run headless with its recorded
// winning input to a point part-way through, then drawn offscreen by the
// window's own drawing code, written as DIR/NIVEL_NN.bmp (1280x720).
//
//   levelshot DIR [--at FRACTION] [NIVEL_NN=FRAME ...]
//
// FRACTION (default 0.4) is how far through each winning run the picture is
// taken; NIVEL_NN=FRAME takes that level's picture at a frame of its own.
// scripts/level_shots.sh makes the PNGs of docs/levels.md from these.
#include "bench/sdl_scenes.h"
#include "objects/levels.h"
#include "objects/looks.h"
#include "platform/sdl/app.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "tools/levelkit.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: levelshot DIR [--at FRACTION] [NIVEL_NN=FRAME ...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string dir = argv[1];
    double at = 0.4;
    std::map<std::string, int> frames;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--at" && i + 1 < argc) {
            at = std::atof(argv[++i]);
            if (at <= 0 || at >= 1) return usage();
        } else if (const size_t eq = a.find('='); eq != std::string::npos) {
            frames[a.substr(0, eq)] = std::atoi(a.c_str() + eq + 1);
        } else {
            return usage();
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    sdlfe::Display display;
    std::string error;
    if (!display.open(error, 1280, 720, true)) {
        std::fprintf(stderr, "levelshot: no video driver: %s\n", error.c_str());
        return 1;
    }
    SDL_Renderer* r = display.renderer();
    int ow = 0, oh = 0;
    display.output_size(ow, oh);
    sdlfe::Fonts fonts({game::asset_dir() + "/fonts"});
    gfx::use_looks(game::looks());
    std::filesystem::create_directories(dir);
    for (const game::Level& l : game::kLevels) {
        const std::string name = l.rooms.level;
        int frame = 0;
        if (auto it = frames.find(name); it != frames.end()) {
            frame = it->second;
        } else {
            std::string err;
            auto lv = levelkit::load_level(name, err);
            eng::InputScript script;
            if (!lv || !levelkit::read_script(scenes::solution_path(name), script, err)) {
                std::fprintf(stderr, "levelshot: %s\n", err.c_str());
                return 1;
            }
            const levelkit::Run run = levelkit::play(*lv, script);
            frame = static_cast<int>(at * (run.won ? run.end_frame : run.death_frame));
        }
        scenes::RoomRun run(name);
        run.run(frame);
        sdlfe::Renderer renderer(r, game::registry(), fonts);
        renderer.render(run.view(), ow, oh);
        const std::string path = dir + "/" + name + ".bmp";
        if (!scenes::save_bmp(r, ow, oh, path)) {
            std::fprintf(stderr, "levelshot: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
        std::printf("%s: frame %d\n", path.c_str(), frame);
    }
    return 0;
}
