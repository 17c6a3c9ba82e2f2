// Ground pieces: the solid blocks every form lands on. They only scroll.
#include "objects/common.h"

namespace game {

GAME_GROUPS(ground) {
    add_to_group(reg, group::kGround,
                 {name::kFloor, "O_PON_TODO", "O_PMM", name::kCeilingPiece, "O_PON_ARRIBA_IZQ",
                  "O_PON_ARRIBA_DERECHA", name::kFloorPiece, "O_PON_ABAJO_IZQ", "O_PON_ABAJO_DER",
                  "O_PON_IZQ_DER_ABA", "O_PON_IZQ_DER_ARRI", "O_PON_HOR", "O_PON_VER", "O_PON_IZQ",
                  "O_PON_DER", "O_PON_CENTRO", "O_PMG", "O_PMC", name::kInvisibleFloor});
}

GAME_FAMILY(ground) {
    for (TypeId t : group_of(reg, group::kGround)) {
        eng::TypeDef& d = reg.define(reg.name(t));
        d.solid = true;
        scroll_with_level(reg, t);
    }
    // One word for them all: where a block is, the room file's name says.
    for (TypeId t : group_of(reg, group::kGround)) reg.def(t).label = "ground";
    // The invisible floor holds the player up without being seen.
    reg.def(reg.id(name::kInvisibleFloor)).visible = false;
}

} // namespace game
