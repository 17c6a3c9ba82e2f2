// Plain hazards: spikes, blood, the dark pacman and the nebulae. They only
// scroll; the forms that touch them decide whether they die.
#include "objects/common.h"

namespace game {

GAME_FAMILY(hazards) {
    define_scrollers(reg, {"O_PICO_RARO", "O_PICO_GIGANTE", "O_PICO_PEQUE", "O_PICO_02",
                           "O_SANGRE_NEGRA", "O_PICO_05", "O_DARK_PACMAN", "object123",
                           "O_NEBULUS_ROJO", "O_NEBULUS_LILA", "O_NEBULUS_AZUL", "object188"});
}

} // namespace game
