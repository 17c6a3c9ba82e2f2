// Ground pieces: the solid blocks every form lands on. They only scroll.
#include "objects/common.h"

namespace game {

GAME_GROUPS(ground) {
    add_to_group(reg, group::kGround,
                 {name::kFloor, name::kAllSidesPiece, name::kMediumPlatform, name::kCeilingPiece,
                  name::kCeilingLeftPiece, name::kCeilingRightPiece, name::kFloorPiece, name::kFloorLeftPiece,
                  name::kFloorRightPiece, name::kFloorSidesPiece, name::kCeilingSidesPiece, name::kHorizontalPiece,
                  name::kVerticalPiece, name::kLeftPiece, name::kRightPiece, name::kMiddlePiece, name::kBigPlatform,
                  "O_PMC", name::kInvisibleFloor});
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
