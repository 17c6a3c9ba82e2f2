// Level triggers that scroll with the level. Here they only start moving
// left; the speed, theme, section, coin and checkpoint families give them
// what they do when a form touches them.
#include "objects/common.h"

namespace game {

GAME_FAMILY(level_triggers) {
    // Seen in the level.
    define_scrollers(reg, {"object159", "INICIO_GUITAR", "FINAL_GUITAR", "INICIO_TELEP_1",
                           "FINAL_TELEP", "CUBO", "NIVEL_COMPLETO"});
    // Felt but not seen: the silent remover and the teleport switch.
    const std::initializer_list<const char*> hidden{"death_sufle", "change_teleport"};
    define_scrollers(reg, hidden);
    for (const char* n : hidden) reg.def(reg.id(n)).visible = false;
}

} // namespace game
