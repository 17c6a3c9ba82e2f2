// Level triggers that scroll with the level. Here they only start moving
// left; the speed, theme, section, coin and checkpoint families give them
// what they do when a form touches them.
#include "objects/common.h"

namespace game {
namespace {

// View rotators keep the angle they will set in a variable of their own.
void rotator_create(World& w, Id self, Id other) {
    start_scrolling(w, self, other);
    w.at(self).set_var("angle", 0);
}

} // namespace

GAME_FAMILY(level_triggers) {
    // Seen in the level.
    define_scrollers(reg, {"VEL_DESPACIO", "VEL_NORMAL", "VEL_X2", "VEL_X3", "VEL_X4", "VEL_X5",
                           "object159", "INICIO_GUITAR", "FINAL_GUITAR", "INICIO_TELEP_1",
                           "FINAL_TELEP", "CUBO", "NIVEL_COMPLETO"});
    // Felt but not seen: colours, backgrounds, the view, the silent remover
    // and the teleport switch.
    const std::initializer_list<const char*> hidden{
        "COLOR_ALEATORIO", "CAMBIAR_WISES", "CAMBIAR_ROJO_BG", "CAMBIAR_AZUL_BG",
        "CAMBIAR_MORADO_BG", "CAMBIAR_ROSA_BG", "CAMBIAR_VERDE_BG", "CAMBIAR_RAYAS",
        "CAMBIAR_NEGRO_BG", "TEMA_MORADO", "TEMA_NEGRO", "TEMA_VERDE", "TEMA_ROJISO",
        "TEMA_AMARILLO", "TEMA_LILA", "TEMA_AZUL", "TEMA_ROSA", "death_sufle",
        "change_teleport"};
    define_scrollers(reg, hidden);
    for (const char* n : hidden) reg.def(reg.id(n)).visible = false;

    for (const char* n : {"grade90", "grade180", "grade270", "grade360"}) {
        reg.define(n).visible = false;
        reg.on(reg.id(n), eng::Ev::Create, &rotator_create);
    }
}

} // namespace game
