// The coin cube and the automatic checkpoint: two level objects that scroll
// with the level and answer the first touch of a partner form, then go.
// The coin cube pays one coin; the checkpoint saves the whole game to the
// slot "SAVEG", which the reload wall brings back after a death. The slot is
// one for the whole game: the last checkpoint touched, in any level, wins.
#include "objects/common.h"
#include "objects/sounds.h"

namespace game {
namespace {

constexpr const char* kCoinCube = "CUBO";
constexpr const char* kCheckpoint = "NIVEL_COMPLETO";
constexpr const char* kCheckpointSlot = "SAVEG";
// The +1 coin effect; the coins family gives it its look and its end.
constexpr const char* kPlusOne = "ANIMACION_X1";

// Forms that take a coin cube: the trigger forms less the two steep waves
// and the guitar lanes.
const std::initializer_list<const char*> kCoinTakers{
    "NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289",
    "object48", "object300", "object290", "nave_locasss",
    "object25", "object228",
    "GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292",
    "object148", "object297", "object294", "object296",
    "object298", "object299",
    "eyes_0001", "object180",
    "TELEP",
};

// Forms that save at a checkpoint: the trigger forms less the pressed middle
// lane, plus the hang states.
const std::initializer_list<const char*> kCheckpointTakers{
    "NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289",
    "object48", "object300", "object290", "nave_locasss",
    "object25", "object228", "object168", "object291",
    "GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292",
    "object148", "object297", "object294", "object296",
    "object298", "object299",
    "PERSONAJE_NEW", "MINI_NORMAL__NEW", "ANTIPEROSNAJE_NEW", "MINI_ANTI_NORMAL_NEW",
    "object164",
    "eyes_0001", "object180",
    "TELEP",
};

// Removing the cube first means a second form touching it in the same frame
// finds nothing left to take.
void take_coin(World& w, Id self, Id) {
    static const TypeId kEffect = T(kPlusOne);
    w.sound_play(sound::kCoinName);
    const eng::Instance& cube = w.at(self);
    const double x = cube.x(), y = cube.y();
    w.destroy(self);
    // Stays where the coin was taken while the level scrolls on.
    Id fx = w.create(kEffect, x, y);
    if (eng::Instance* e = w.get(fx)) e->set_motion(0, 0);
    w.score += 1;
}

// Save first, so the restored level still holds this checkpoint where it
// overlapped the form.
void save_checkpoint(World& w, Id self, Id) {
    w.save(kCheckpointSlot);
    w.destroy(self);
}

} // namespace

GAME_FAMILY(coin_cube) {
    define_scrollers(reg, {kCoinCube, kCheckpoint});
    const TypeId cube = reg.id(kCoinCube);
    for (const char* n : kCoinTakers) reg.on_collision(cube, reg.id(n), &take_coin);
    reg.id(kPlusOne);  // made by the pickup; the coins family declares it
    const TypeId checkpoint = reg.id(kCheckpoint);
    for (const char* n : kCheckpointTakers) reg.on_collision(checkpoint, reg.id(n), &save_checkpoint);
}

} // namespace game
