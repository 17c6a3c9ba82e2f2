// Pads: the jump pad O_SALTO_01, the strong pad object197 and the reverse
// pad OSALTOBAJO_01. They only scroll; each form sets its own speed on them.
#include "objects/player/form_rules.h"

namespace game {

GAME_FAMILY(pads) {
    define_scrollers(reg, {form::kJumpPad, form::kStrongPad, form::kReversePad});
}

} // namespace game
