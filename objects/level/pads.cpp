// Pads: the jump pad O_SALTO_01, the strong pad object197 and the reverse
// pad OSALTOBAJO_01. They only scroll; each form sets its own speed on them.
#include "objects/common.h"

namespace game {

GAME_GROUPS(pads) {
    add_to_group(reg, group::kPads,
                 {{name::kJumpPad, "jump pad"}, {name::kStrongPad, "strong pad"}, {name::kReversePad, "reverse pad"}});
}

GAME_FAMILY(pads) {
    define_scrollers(reg, {name::kJumpPad, name::kStrongPad, name::kReversePad});
}

} // namespace game
