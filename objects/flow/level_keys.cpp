// Keys that work inside a level: Delete restarts the game, Control ends it,
// Escape and Backspace leave for the main menu. They hang on the restart
// walls and the level-end objects, so every level room has them, and on
// gloobal_variabl for rooms that hold neither.
#include "objects/common.h"
#include "objects/levels.h"
#include "objects/slots.h"

namespace game {
namespace {

void restart_game(World& w, Id, Id) { w.game_restart(); }
void end_game(World& w, Id, Id) { w.game_end(); }

// Every way out of a level for the main menu stores the whole game once the
// menu has been entered, so a restart from the last save, or the next start
// after a crash, finds the player in the menu with the progress made, not
// back in the level mid-run.
void leave(World& w, Id, Id) {
    w.room_goto(room::kMainMenu);
    w.save_at_frame_end(slot::kGame);
}

// At the normal wall the level as it stands goes into FO as well: the room
// change waits for the end of the handler, so FO still holds the level room.
void leave_saving(World& w, Id self, Id other) {
    leave(w, self, other);
    w.save(slot::kLevel);
}

} // namespace

GAME_FAMILY(level_keys) {
    using eng::Key;
    auto delete_and_control = [&](const char* name) {
        const TypeId t = reg.id(name);
        reg.on(t, eng::key_held(Key::Delete), &restart_game);
        reg.on(t, eng::key_held(Key::Control), &end_game);
    };

    delete_and_control(name::kRestartWall);
    const TypeId wall = reg.id(name::kRestartWall);
    reg.on(wall, eng::key_released(Key::Escape), &leave_saving);
    reg.on(wall, eng::key_released(Key::Backspace), &leave_saving);

    delete_and_control(name::kPracticeWall);

    delete_and_control(name::kReloadWall);
    reg.on(reg.id(name::kReloadWall), eng::key_held(Key::Backspace), &leave);

    for (const Level& l : kLevels) delete_and_control(l.end.object);
    delete_and_control(name::kPracticeEnd);

    reg.define("gloobal_variabl").visible = false;
    reg.on(reg.id("gloobal_variabl"), eng::key_released(Key::Delete), &restart_game);
}

} // namespace game
