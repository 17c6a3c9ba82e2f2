// Progress between runs: the first room's object257 asks for the game stored
// in GAMEX when the game starts, and stores the game there when it ends.
// (A level won and a purchase store GAMEX too, beside FO, and leaving a level
// stores it once the main menu is entered, so a crash loses no more than the
// level in play.)
// The load waits for the end of the first frame, so it lands after every
// start value has been set, whichever order the start handlers ran in; with
// nothing stored (or a save that cannot be read) the start values stay.
#include "objects/common.h"
#include "objects/slots.h"

namespace game {
namespace {

void load_game(World& w, Id, Id) { w.load(slot::kGame); }
void store_game(World& w, Id, Id) { w.save(slot::kGame); }

} // namespace

GAME_FAMILY(game_state) {
    const TypeId t = reg.id("object257");
    reg.define("object257").visible = false;
    reg.on(t, eng::Ev::GameStart, &load_game);
    reg.on(t, eng::Ev::GameEnd, &store_game);
}

} // namespace game
