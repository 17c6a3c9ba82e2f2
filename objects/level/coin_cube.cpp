// The coin cube and the automatic checkpoint: two level objects that scroll
// with the level and answer the first touch of a partner form, then go.
// The coin cube pays one coin; the checkpoint saves the whole game to the
// slot "SAVEG", which the reload wall brings back after a death. The slot is
// one for the whole game: the last checkpoint touched, in any level, wins.
#include "objects/common.h"
#include "objects/slots.h"
#include "objects/sounds.h"

namespace game {
namespace {

constexpr const char* kCoinCube = "CUBO";
constexpr const char* kCheckpoint = "NIVEL_COMPLETO";

// Removing the cube first means a second form touching it in the same frame
// finds nothing left to take.
void take_coin(World& w, Id self, Id, const TypeId& effect) {
    w.sound_play(sound::kCoinName);
    const eng::Instance& cube = w.at(self);
    const double x = cube.x(), y = cube.y();
    w.destroy(self);
    // Stays where the coin was taken while the level scrolls on.
    Id fx = w.create(effect, x, y);
    if (eng::Instance* e = w.get(fx)) e->set_motion(0, 0);
    coins(w) += 1;
}

// Save first, so the restored level still holds this checkpoint where it
// overlapped the form.
void save_checkpoint(World& w, Id self, Id) {
    w.save(slot::kCheckpoint);
    w.destroy(self);
}

} // namespace

GAME_GROUPS(coin_cube) {
    add_to_group(reg, group::kCoinCube, {{kCoinCube, "coin cube"}});
    add_to_group(reg, group::kCheckpoint, {{kCheckpoint, "checkpoint"}});
}

GAME_FAMILY(coin_cube) {
    define_scrollers(reg, {kCoinCube, kCheckpoint});
    const std::vector<TypeId>& forms = group_of(reg, group::kTriggerForms);
    // A coin cube is taken by every trigger form but the two steep waves and
    // the guitar lanes.
    const TypeId cube = reg.id(kCoinCube);
    const std::vector<TypeId> coin_takers =
        without(forms, ids_of(reg, {name::kSteepWave, name::kSteepestWave, name::kMiddleLane,
                                    name::kMiddleLanePressed}));
    // The +1 effect is made by the pickup; the coins family declares it.
    const eng::Handler take = eng::bind<&take_coin>(reg.keep(reg.id(name::kPlusOne)));
    for (TypeId f : coin_takers) reg.on_collision(cube, f, take);
    // A checkpoint saves for every trigger form but the pressed middle lane,
    // and for the hang states.
    const TypeId checkpoint = reg.id(kCheckpoint);
    std::vector<TypeId> savers = without(forms, ids_of(reg, {name::kMiddleLanePressed}));
    for (TypeId h : ids_of(reg, {name::kHangToCube, name::kHangToMiniCube, name::kHangToAntiCube,
                                 name::kHangToMiniAntiCube}))
        savers.push_back(h);
    for (TypeId f : savers) reg.on_collision(checkpoint, f, &save_checkpoint);
}

} // namespace game
