// Hand-built frames for the renderer's benchmarks, tests and screenshots:
// a busy level screen and a menu screen, made of the game's own sprites.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/sdl/renderer.h"

#include <string>
#include <vector>

namespace scenes {

struct Scene {
    std::vector<eng::DrawItem> items;
    std::vector<eng::Effect> effects;
    int background = 4;
    int32_t colour = 0;
    double angle = 0;

    sdlfe::FrameView view() const {
        sdlfe::FrameView f;
        f.items = &items;
        f.background = background;
        f.background_colour = colour;
        f.view_angle = angle;
        return f;
    }
};

// Sprites the sheets may not have yet get a stand-in size, so every look can
// be shown.
inline eng::SpriteId sprite(eng::Registry& reg, const std::string& name, int w = 64, int h = 64, int frames = 1) {
    eng::SpriteId s = reg.find_sprite(name);
    if (s != eng::kNoSprite) return s;
    eng::SpriteDef d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.mask_right = w;
    d.mask_bottom = h;
    d.frames = frames;
    return reg.add_sprite(d);
}

inline void put(Scene& sc, eng::Registry& reg, const std::string& name, double x, double y, int32_t colour = eng::kWhite,
                int w = 64, int h = 64, int frame = 0, double alpha = 1, double angle = 0) {
    eng::DrawItem d;
    d.sprite = sprite(reg, name, w, h);
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.colour = colour;
    d.alpha = alpha;
    d.angle = angle;
    sc.items.push_back(d);
}

inline void text(Scene& sc, const std::string& s, double x, double y, int32_t colour, int size, int align) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Text;
    d.text = s;
    d.x = x;
    d.y = y;
    d.colour = colour;
    d.size = size;
    d.align = align;
    sc.items.push_back(d);
}

// A level in full swing: ground, platforms, spikes, portals, orbs, pads,
// scenery, a trailing cube, the coin count and a firework. `step` scrolls it.
inline Scene busy_level(eng::Registry& reg, int step = 0) {
    Scene sc;
    sc.background = 4;
    sc.colour = 0;
    const double scroll = -double((step * 15) % 64);
    const int32_t purple = eng::make_colour(200, 150, 255);
    // Scenery behind everything.
    put(sc, reg, "LUZ_02", 180, 160);
    put(sc, reg, "LUZ_03", 980, 120);
    put(sc, reg, "ESTRELLA", 520, 120);
    put(sc, reg, "PENTAGONO", 1120, 260);
    put(sc, reg, "CORAZON_GRANDE", 1030, 330, eng::kWhite, 128, 128);
    put(sc, reg, "FLECHA_GRANDE", 60, 420, eng::kWhite, 128, 64);
    // Ground: a rimmed top row over plain blocks, two rows, past both edges.
    for (int i = -1; i < 22; ++i) {
        double x = scroll + i * 64;
        put(sc, reg, "O_PON_ARRIBA", x, 592);
        put(sc, reg, "O_PON_CENTRO", x, 656);
    }
    // A raised platform with rims, themed purple.
    const char* plat[] = {"O_PON_ARRIBA_IZQ", "O_PON_ARRIBA", "O_PON_ARRIBA", "O_PON_ARRIBA_DERECHA"};
    for (int i = 0; i < 4; ++i) put(sc, reg, plat[i], scroll + 768 + i * 64, 400, purple);
    const char* under[] = {"O_PON_ABAJO_IZQ", "O_PON_ABAJO", "O_PON_ABAJO", "O_PON_ABAJO_DER"};
    for (int i = 0; i < 4; ++i) put(sc, reg, under[i], scroll + 768 + i * 64, 464, purple);
    put(sc, reg, "O_PISO_01", scroll + 1152, 528);
    put(sc, reg, "O_PMG", scroll + 448, 464);
    // Hazards.
    put(sc, reg, "O_PICO_02", scroll + 576, 528);
    put(sc, reg, "O_PICO_02", scroll + 640, 528);
    put(sc, reg, "O_PICO_PEQUE", scroll + 704, 528);
    put(sc, reg, "O_PICO_GIGANTE", scroll + 960, 272, eng::kWhite, 128, 128);
    put(sc, reg, "PICO_TROLL", scroll + 832, 528);
    put(sc, reg, "O_NEBULUS_ROJO", scroll + 1216, 300, eng::kWhite, 64, 64, step);
    put(sc, reg, "object123", scroll + 1088, 528, eng::kWhite, 64, 64, step);
    // Portals, speed portal, orbs, pad, coin cube.
    put(sc, reg, "C_UFO_NORMAL", scroll + 384, 208, eng::kWhite, 64, 192);
    put(sc, reg, "VEL_X2", scroll + 1024, 64, eng::kWhite, 64, 192);
    put(sc, reg, "O_DOBLE_01", scroll + 512, 336, 65535);
    put(sc, reg, "O_DOBLE_02", scroll + 640, 240, 16744448);
    put(sc, reg, "O_DOBLE_05", scroll + 704, 360, 8388863);
    put(sc, reg, "O_SALTO_01", scroll + 192, 528);
    put(sc, reg, "CUBO", scroll + 896, 336);
    // The cube and its trail.
    for (int i = 1; i <= 8; ++i) put(sc, reg, "object285", 300 - i * 15, 532 - i * 6.0, eng::kWhite, 60, 60);
    put(sc, reg, "NORMAL", 300, 480, eng::kWhite, 60, 60, 0, 1, -20);
    // The coin count.
    text(sc, "27", 40, 24, 65280, 40, -1);
    sc.effects.push_back({1100, 200, eng::Effect::Large, 11148408});
    return sc;
}

// The main menu: title animation, buttons, a coin counter.
inline Scene menu(eng::Registry& reg) {
    Scene sc;
    sc.background = 1;
    put(sc, reg, "object313", 390, 40, eng::kWhite, 500, 280, 3);
    put(sc, reg, "OM_PLAY_INICIAL", 500, 340, eng::kWhite, 280, 96);
    put(sc, reg, "OM_CONFI", 340, 470, eng::kWhite, 280, 80);
    put(sc, reg, "OM_INFO", 660, 470, eng::kWhite, 280, 80);
    put(sc, reg, "om_logros", 340, 570, eng::kWhite, 280, 80);
    put(sc, reg, "OM_SALIR", 660, 570, eng::kWhite, 280, 80);
    put(sc, reg, "info_de_monedas", 40, 30, eng::kWhite, 48, 48);
    text(sc, "27", 100, 36, 65280, 36, -1);
    put(sc, reg, "NIVEL_03_ENTRAR", 1060, 300, eng::kWhite, 160, 160);
    put(sc, reg, "NIVEL_05_TL", 1060, 480, eng::kWhite, 160, 160);
    put(sc, reg, "CAMBIO_DELANTE_02", 1160, 40, eng::kWhite, 96, 96);
    return sc;
}

// A level-select page: the level's tiles, page arrows, back to the menu.
inline Scene select_page(eng::Registry& reg) {
    Scene sc;
    sc.background = 3;
    put(sc, reg, "NIVEL3_NO_LISTO", 560, 60, eng::kWhite, 160, 160);
    put(sc, reg, "NIVEL_1_NO_LISTO", 760, 60, eng::kWhite, 160, 160);
    put(sc, reg, "NIVEL_03_ENTRAR", 340, 260, eng::kWhite, 200, 200);
    put(sc, reg, "NIVEL_03_TL", 560, 260, eng::kWhite, 380, 200);
    put(sc, reg, "NIVEL03_P", 560, 490, eng::kWhite, 380, 90);
    put(sc, reg, "GP_LV_03", 960, 490, eng::kWhite, 200, 90);
    put(sc, reg, "sprite289", 100, 260, eng::kWhite, 200, 200);
    put(sc, reg, "NIVEL_05_ENTRAR", 980, 260, eng::kWhite, 200, 200);
    put(sc, reg, "CAMBIO_DELANTE_02", 1160, 330, eng::kWhite, 96, 96);
    put(sc, reg, "INVENSIBAL_XV", 24, 520, eng::kWhite, 96, 96);
    put(sc, reg, "object261", 40, 620, eng::kWhite, 240, 80);
    put(sc, reg, "object360", 340, 620, eng::kWhite, 420, 80);
    return sc;
}

// The settings screen with its panel.
inline Scene settings(eng::Registry& reg) {
    Scene sc;
    sc.background = 8;
    put(sc, reg, "CC_CONTROLES", 300, 40, eng::kWhite, 900, 540);
    put(sc, reg, "BOTON_DE_LOS_CONTRTOLES", 30, 60, eng::kWhite, 240, 80);
    put(sc, reg, "BOTOS_DE_LOS_CREDITOS", 30, 160, eng::kWhite, 240, 80);
    put(sc, reg, "BOTONS_PANTALLA_COMPLETA", 30, 260, eng::kWhite, 240, 80);
    put(sc, reg, "reset_controles", 30, 360, eng::kWhite, 240, 80);
    put(sc, reg, "object377", 300, 610, eng::kWhite, 280, 80);
    put(sc, reg, "OM_MORE_GAMES", 620, 610, eng::kWhite, 280, 80);
    put(sc, reg, "object307", 940, 610, eng::kWhite, 260, 80);
    return sc;
}

// A level's end screen over the level, with a flash.
inline Scene end_screen(eng::Registry& reg) {
    Scene sc = busy_level(reg, 3);
    sc.background = 5;
    put(sc, reg, "BANNER_LEVEL_3", 290, 120, eng::kWhite, 700, 140);
    put(sc, reg, "MONEDA_FINAL_X5", 560, 300, eng::kWhite, 160, 160);
    put(sc, reg, "ANIMACION_X2", 740, 300, eng::kWhite, 128, 96, 2);
    put(sc, reg, "ATRAS_NIVEL_3_VISIBLE", 480, 480, eng::kWhite, 320, 90);
    put(sc, reg, "LEVEL_END_DECOR", 1000, 100, eng::kWhite, 200, 200);
    sprite(reg, "OB_RESPLANDOR_VISIBLE", 1280, 720, 12);
    put(sc, reg, "OB_RESPLANDOR_VISIBLE", 0, 0, eng::kWhite, 1280, 720, 9);
    return sc;
}

// The guitar and eyes sections.
inline Scene sections(eng::Registry& reg) {
    Scene sc;
    sc.background = 7;
    for (int i = -1; i < 22; ++i) put(sc, reg, "O_PON_ARRIBA", i * 64, 656, eng::make_colour(120, 255, 160));
    put(sc, reg, "object162", 200, 150, eng::kWhite, 96, 96);
    put(sc, reg, "object166", 200, 300, eng::kWhite, 96, 96);
    put(sc, reg, "object163", 200, 450, eng::kWhite, 96, 96);
    for (int i = 0; i < 5; ++i) put(sc, reg, "object159", 420 + i * 150, 150 + (i % 3) * 150 + 16, eng::kWhite);
    put(sc, reg, "eyes_01", 1000, 200, eng::kWhite, 64, 64);
    put(sc, reg, "eyes_arriba", 1100, 320, eng::kWhite, 160, 160);
    put(sc, reg, "eyes_abajo", 1100, 490, eng::kWhite, 160, 160);
    put(sc, reg, "TELEP", 900, 560);
    put(sc, reg, "TELEP_INVISIBLOE", 900, 120);
    put(sc, reg, "PAFANTASMA_VOLADOR", 760, 560, 16744576);
    put(sc, reg, "O_SANGRE_NEGRA", 640, 592);
    put(sc, reg, "PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD", 1180, 40);
    put(sc, reg, "PACMAN_DISPARO", 1100, 64, eng::kWhite, 32, 16);
    put(sc, reg, "TEMA_MORADO", 40, 300);
    put(sc, reg, "CAMBIAR_RAYAS", 100, 300);
    text(sc, "5", 40, 24, 65280, 40, -1);
    return sc;
}

}  // namespace scenes
