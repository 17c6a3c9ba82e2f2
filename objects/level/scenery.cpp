// Scenery: decoration that scrolls with the level and touches nothing.
#include "objects/common.h"

namespace game {

GAME_FAMILY(scenery) {
    define_scrollers(reg, {"CORAZON_", name::kBigHeart, name::kStar, name::kBigArrow,
                           name::kSmallArrow, "ILUSION", name::kFlames, "LUZ_01", "LUZ_02", "LUZ_03",
                           "LUZ_04", "LUZ_05", name::kPentagon, "PICO_NEGRO", name::kFakeSpike, "PISO",
                           name::kSceneryFloorSide, name::kSceneryFloorEdge, "TRIANGULO", "UN_PUNTO",
                           name::kSquares, name::kDiamond, name::kSceneryBlocks});
}

} // namespace game
