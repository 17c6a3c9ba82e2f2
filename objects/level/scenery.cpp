// Scenery: decoration that scrolls with the level and touches nothing.
#include "objects/common.h"

namespace game {

GAME_FAMILY(scenery) {
    define_scrollers(reg, {"CORAZON_", "CORAZON_GRANDE", "ESTRELLA", "FLECHA_GRANDE",
                           "FLECHA_PEQUE", "ILUSION", "LLAMAS_01", "LUZ_01", "LUZ_02", "LUZ_03",
                           "LUZ_04", "LUZ_05", "PENTAGONO", "PICO_NEGRO", "PICO_TROLL", "PISO",
                           "PISO_LADO", "PISO_ORILLA", "TRIANGULO", "UN_PUNTO", "WESIS_01",
                           "WESIS_02", "BLOQUES"});
}

} // namespace game
