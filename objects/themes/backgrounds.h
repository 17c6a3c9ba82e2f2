// The background triggers' table: the image each changer shows, and the
// trigger that draws a new colour. The family registers from it, and the
// looks are made from it.
#pragma once

namespace game {

struct Changer {
    const char* name;
    int image;
    const char* label;
};

// Image 2 is missing on purpose: only the death marker shows it.
inline constexpr Changer kChangers[] = {
    {"CAMBIAR_ROJO_BG", 0, "red background"},     {"CAMBIAR_MORADO_BG", 1, "purple background"},
    {"CAMBIAR_ROSA_BG", 3, "pink background"},    {"CAMBIAR_AZUL_BG", 4, "blue background"},
    {"CAMBIAR_VERDE_BG", 5, "green background"},  {"CAMBIAR_NEGRO_BG", 6, "black background"},
    {"CAMBIAR_RAYAS", 7, "striped background"},   {"CAMBIAR_WISES", 8, "tunnel background"},
};

inline constexpr const char* kRandomColour = "COLOR_ALEATORIO";

} // namespace game
