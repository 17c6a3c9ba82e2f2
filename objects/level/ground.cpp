// Ground pieces: the solid blocks every form lands on. They only scroll.
#include "objects/common.h"

namespace game {

GAME_FAMILY(ground) {
    define_scrollers(reg,
                     {"O_PISO_01", "O_PON_TODO", "O_PMM", "O_PON_ARRIBA", "O_PON_ARRIBA_IZQ",
                      "O_PON_ARRIBA_DERECHA", "O_PON_ABAJO", "O_PON_ABAJO_IZQ", "O_PON_ABAJO_DER",
                      "O_PON_IZQ_DER_ABA", "O_PON_IZQ_DER_ARRI", "O_PON_HOR", "O_PON_VER",
                      "O_PON_IZQ", "O_PON_DER", "O_PON_CENTRO", "O_PMG", "O_PMC",
                      "O_PISO_INVISIBLE"},
                     /*solid=*/true);
    // The invisible floor holds the player up without being seen.
    reg.def(reg.id("O_PISO_INVISIBLE")).visible = false;
}

} // namespace game
