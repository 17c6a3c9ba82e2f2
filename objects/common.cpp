#include "objects/common.h"

namespace game {

namespace {

std::vector<TypeId> ids_of(const std::vector<const char*>& names) {
    std::vector<TypeId> out;
    out.reserve(names.size());
    for (const char* n : names) out.push_back(T(n));
    return out;
}

} // namespace

void start_scrolling(World& w, Id self, Id) { w.at(self).set_motion(kLeft, kScrollSpeed); }

void define_scrollers(eng::Registry& reg, std::initializer_list<const char*> names, bool solid) {
    for (const char* n : names) {
        eng::TypeDef& d = reg.define(n);
        d.solid = solid;
        reg.on(reg.id(n), eng::Ev::Create, &start_scrolling);
    }
}

std::vector<TypeId> type_list(std::initializer_list<const char*> names) {
    std::vector<TypeId> out;
    out.reserve(names.size());
    for (const char* n : names) out.push_back(T(n));
    return out;
}

const std::vector<const char*>& scroll_group_names() {
    // Every type whose instances scroll with the level. The speed portals and
    // the death marker set the motion of exactly these, so one list serves
    // them all.
    static const std::vector<const char*> names{
        // speed portals and the flash trigger
        "VEL_DESPACIO", "VEL_NORMAL", "VEL_X2", "VEL_X3", "VEL_X4", "VEL_X5",
        // backgrounds, themes, view rotators
        "COLOR_ALEATORIO",
        "CAMBIAR_WISES", "CAMBIAR_ROJO_BG", "CAMBIAR_AZUL_BG", "CAMBIAR_MORADO_BG",
        "CAMBIAR_ROSA_BG", "CAMBIAR_VERDE_BG", "CAMBIAR_RAYAS", "CAMBIAR_NEGRO_BG",
        "TEMA_MORADO", "TEMA_NEGRO", "TEMA_VERDE", "TEMA_ROJISO",
        "TEMA_AMARILLO", "TEMA_LILA", "TEMA_AZUL", "TEMA_ROSA",
        "grade90", "grade180", "grade270", "grade360",
        // guitar note
        "object159",
        // form-change portals
        "C_NORMAL", "C_ANTINORMAL", "C_NORMAL_PEQUE", "C_ANTINORMAL_PEQUE",
        "C_UFO_NORMAL", "C_UFO_ANTINORMAL", "C_UFO_PEQUE", "C_UFO_ANTIPEQUE",
        "O_FLECHITA", "O_ANTIFLECHA", "object170", "object184", "O_BOLA_GRAVITY",
        "object185", "object149", "object186", "NAVE_ALREVES_XD", "NAVE_NORMAL",
        // section starts and ends
        "INICIO_GUITAR", "FINAL_GUITAR", "C_EYES", "INICIO_TELEP_1", "FINAL_TELEP",
        // hazards with behaviour, remover, coin cube, checkpoint
        "O_NEBULUS_VERDE", "O_WESIS_CUADRADO_VER", "O_PICO_RARO", "PAFANTASMA_VOLADOR",
        "death_sufle", "CUBO", "NIVEL_COMPLETO",
        // orbs
        "O_DOBLE_01", "O_DOBLE_02", "O_DOBLE_03", "O_DOBLE_04", "O_DOBLE_05",
        "BLOQUES", "change_teleport",
        // scenery, plain hazards, ground pieces, pads
        "CORAZON_", "CORAZON_GRANDE", "ESTRELLA", "FLECHA_GRANDE", "FLECHA_PEQUE", "ILUSION",
        "LLAMAS_01", "LUZ_01", "LUZ_02", "LUZ_03", "LUZ_04", "LUZ_05",
        "O_DARK_PACMAN", "O_NEBULUS_AZUL", "O_NEBULUS_LILA", "O_NEBULUS_ROJO",
        "O_PICO_02", "O_PICO_05", "O_PICO_GIGANTE", "O_PICO_PEQUE",
        "O_PISO_01", "O_PISO_INVISIBLE", "O_PMC", "O_PMG", "O_PMM",
        "O_PON_TODO", "O_PON_ARRIBA", "O_PON_ARRIBA_IZQ", "O_PON_ARRIBA_DERECHA",
        "O_PON_ABAJO", "O_PON_ABAJO_IZQ", "O_PON_ABAJO_DER", "O_PON_IZQ_DER_ABA",
        "O_PON_IZQ_DER_ARRI", "O_PON_HOR", "O_PON_VER", "O_PON_IZQ", "O_PON_DER",
        "O_PON_CENTRO",
        "O_SALTO_01", "O_SANGRE_NEGRA", "object123", "object188", "object197",
        "OSALTOBAJO_01", "PENTAGONO", "PICO_NEGRO", "PICO_TROLL", "PISO", "PISO_LADO",
        "PISO_ORILLA", "TRIANGULO", "UN_PUNTO", "WESIS_01", "WESIS_02",
    };
    return names;
}

const std::vector<const char*>& trigger_form_names() {
    static const std::vector<const char*> names{
        // the 22 player forms
        "NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289",
        "object48", "object300", "object290", "nave_locasss",
        "object25", "object228", "object168", "object291",
        "GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292",
        "object148", "object294", "object297", "object296",
        "object298", "object299",
        // middle guitar lane idle and pressed, the eyes forms, the visible twin
        "object164", "object166", "eyes_0001", "object180", "TELEP",
    };
    return names;
}

const std::vector<TypeId>& scroll_group() {
    registry();  // built first, so its families may call this too
    static const std::vector<TypeId> ids = ids_of(scroll_group_names());
    return ids;
}

const std::vector<TypeId>& trigger_forms() {
    registry();  // built first, so its families may call this too
    static const std::vector<TypeId> ids = ids_of(trigger_form_names());
    return ids;
}

void set_scroll_motion(World& w, double direction, double speed) {
    for (TypeId t : scroll_group()) {
        w.for_each(t, [&](eng::Instance& in) { in.set_motion(direction, speed); });
    }
}

// The advert object is only a parent; the services it stands for live in the
// platform layer.
GAME_FAMILY(advert_parent) { reg.define(kAdvertParent).visible = false; }

} // namespace game
