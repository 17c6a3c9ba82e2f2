// Cube Cadence on a desktop: one window, the keyboard, the mouse and touch.
// The game takes no command line; progress lives in the GAMEX slot under
// the user's data folder.
#include "objects/game.h"
#include "objects/looks.h"
#include "objects/slots.h"
#include "objects/sounds.h"
#include "platform/core/disk_slot_store.h"
#include "platform/sdl/app.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_services.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

int main(int, char**) {
    // Large buffers (painted images, rendered songs) go straight back to the
    // system when freed, instead of staying in the heap at its high mark.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    sdlfe::Display display;
    std::string error;
    if (!display.open(error)) {
        std::fprintf(stderr, "game: no display available (%s); Cube Cadence needs a graphical desktop\n", error.c_str());
        return 1;
    }

    sdlfe::Input input;
    sdlfe::SdlServices services(display.window(), &input, game::asset_dir() + "/songs");
    services.open_audio(game::sound::render_ahead(), game::sound::level_songs());

    std::unique_ptr<eng::World> world = game::make_world(services);
    // Held while the game runs: a second copy on the same folder, or one that
    // cannot take the lock for any reason, plays on without saving (the store
    // says so), so neither undoes the other.
    eng::DiskSlotStore store(eng::DiskSlotStore::default_dir(game::kAppName), world->registry(), game::kAppName);
    store.lock();
    world->set_slot_store(game::slot::kGame, &store);

    sdlfe::Fonts fonts({game::asset_dir() + "/fonts"});
    gfx::use_looks(game::looks());
    sdlfe::Renderer renderer(display.renderer(), world->registry(), fonts);
    if (!renderer.ok()) {
        std::fprintf(stderr, "game: the display cannot draw the game (%s)\n", SDL_GetError());
        return 1;
    }

    // Headless runs keep the fixed seed; a player gets new random colours
    // every time the game starts.
    world->randomize(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(std::time(nullptr)));
    world->start();
    return sdlfe::run(display, input, *world, renderer);
}
