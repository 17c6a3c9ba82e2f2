#include "platform/art/looks.h"

#include <cctype>
#include <map>

namespace gfx {

namespace {

constexpr Look L(Art a, uint32_t c1 = 0xFFFFFF, uint32_t c2 = 0, uint32_t c3 = 0, int p = 0,
                 const char* label = nullptr, float f = 1.0f) {
    return Look{a, c1, c2, c3, p, label, f};
}

struct Entry {
    const char* name;
    Look look;
};

// Form colours: every form has its own, and its portal glows in it.
constexpr uint32_t kCube = 0x3DF56B, kAntiCube = 0xFF8A1F, kMini = 0xFF4FD8, kAntiMini = 0xB26BFF;
constexpr uint32_t kUfo = 0x35D6FF, kAntiUfo = 0xFFD21F, kMiniUfo = 0xFF6B9E, kAntiMiniUfo = 0x9DFF3D;
constexpr uint32_t kWave = 0x27E8E0, kAntiWave = 0xFF5C3D, kSteep = 0x5C7CFF, kSteepest = 0xDADFFF;
constexpr uint32_t kShip = 0xFF3D6B, kAntiShip = 0x3DFFB4;
constexpr uint32_t kBall = 0xFFB43D, kAntiBall = 0x3D9BFF, kSwitch = 0xD13DFF, kAntiSwitch = 0x3DFFE8;
constexpr uint32_t kHold = 0xFF7A3D, kAntiHold = 0x7A3DFF;
constexpr uint32_t kEyes = 0x2B7BFF, kTelep = 0x00F0FF;

// Ground: light so the theme colours multiply into it.
constexpr uint32_t kGroundTop = 0xDDE4F4, kGroundBottom = 0x8A96B8, kGroundEdge = 0x161B2C;

constexpr int kTop = 1, kRight = 2, kBottom = 4, kLeft = 8, kAll = 15;
constexpr int pat(int n) { return n << 4; }

// Button colours, top of gradient / bottom.
constexpr uint32_t kGreenA = 0x5BEA6A, kGreenB = 0x1E9E46;
constexpr uint32_t kBlueA = 0x4FB2FF, kBlueB = 0x1F5FD6;
constexpr uint32_t kPurpleA = 0xB57BFF, kPurpleB = 0x6A2FD1;
constexpr uint32_t kOrangeA = 0xFFB347, kOrangeB = 0xE2651B;
constexpr uint32_t kRedA = 0xFF6B6B, kRedB = 0xC42035;
constexpr uint32_t kTealA = 0x4FF2D8, kTealB = 0x13A096;
constexpr uint32_t kPinkA = 0xFF8AD8, kPinkB = 0xD12F96;
constexpr uint32_t kGoldA = 0xFFE066, kGoldB = 0xE09B12;
constexpr uint32_t kGreyA = 0xB8C0D6, kGreyB = 0x67708A;

// Button icons (p of Art::Button).
enum Icon {
    INone, IPlay, IGear, IInfo, IExit, IBack, ILink, IVideo, ICoin, ILock, IHeart, IBubble, IHome,
    IStar, IWindow, IFull, IReset, IKeys, IPerson, ITrophy, IUp, IDown, IRight, ILeft, ICheck
};

const Entry kExact[] = {
    // Cubes and their hang states.
    {"NORMAL", L(Art::Cube, kCube, 0x1BB5FF, 0, 0)},
    {"ANTI_NORMAL", L(Art::Cube, kAntiCube, 0xFFE14D, 0, 1)},
    {"ROBOT_VERSION_3", L(Art::Cube, kMini, 0xFFD0F5, 0, 4)},
    {"object289", L(Art::Cube, kAntiMini, 0xE6D3FF, 0, 5)},
    {"PERSONAJE_NEW", L(Art::Cube, kAntiCube, kCube, 0, 3)},
    {"ANTIPEROSNAJE_NEW", L(Art::Cube, kCube, kAntiCube, 0, 2)},
    {"MINI_NORMAL__NEW", L(Art::Cube, kAntiMini, kMini, 0, 7)},
    {"MINI_ANTI_NORMAL_NEW", L(Art::Cube, kMini, kAntiMini, 0, 6)},
    // Saucers.
    {"object48", L(Art::Saucer, kUfo, 0xD8FAFF, 0, 0)},
    {"nave_locasss", L(Art::Saucer, kAntiUfo, 0xFFF5C8, 0, 1)},
    {"object290", L(Art::Saucer, kMiniUfo, 0xFFE0EC, 0, 4)},
    {"object300", L(Art::Saucer, kAntiMiniUfo, 0xEEFFD6, 0, 5)},
    // Waves: held and released sprites point the way each moves.
    {"S_PLAYER_05", L(Art::Wave, kWave, 0xE0FFFD, 0, 0)},
    {"S_PLAYER_06", L(Art::Wave, kWave, 0xE0FFFD, 0, 1)},
    {"object25", L(Art::Wave, kWave, 0xE0FFFD, 0, 1)},
    {"sprite219", L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 1)},
    {"sprite218", L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 0)},
    {"object228", L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 0)},
    {"sprite118", L(Art::Wave, kSteep, 0xE3E9FF, 0, 2)},
    {"sprite119", L(Art::Wave, kSteep, 0xE3E9FF, 0, 3)},
    {"object168", L(Art::Wave, kSteep, 0xE3E9FF, 0, 3)},
    {"sprite264", L(Art::Wave, kSteepest, 0x8A5CFF, 0, 4)},
    {"sprite263", L(Art::Wave, kSteepest, 0x8A5CFF, 0, 5)},
    {"object291", L(Art::Wave, kSteepest, 0x8A5CFF, 0, 5)},
    // Ships.
    {"object298", L(Art::Ship, kShip, 0xFFE0E8, 0, 0)},
    {"object299", L(Art::Ship, kAntiShip, 0xDFFFF2, 0, 1)},
    // Gravity balls and switchers.
    {"GRAVITY_READY_1", L(Art::Ball, kBall, 0xFFF0D6, 0, 0)},
    {"GRAVITY_READY_2", L(Art::Ball, kAntiBall, 0xDDEEFF, 0, 1)},
    {"object295", L(Art::Ball, kSwitch, 0xF6DDFF, 0, 2)},
    {"object292", L(Art::Ball, kAntiSwitch, 0xDDFFFA, 0, 3)},
    // Hold forms.
    {"object148", L(Art::Hold, kHold, 0xFFE6DA, 0, 0)},
    {"object294", L(Art::Hold, kHold, 0xFFE6DA, 0, 2)},
    {"object297", L(Art::Hold, kAntiHold, 0xE6DAFF, 0, 1)},
    {"object296", L(Art::Hold, kAntiHold, 0xE6DAFF, 0, 3)},
    // Eyes.
    {"eyes_00", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 0)},
    {"eyes_01", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 1)},
    {"eyes_02", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 2)},
    {"eyes_0001", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 0)},
    {"object180", L(Art::Eyes, 0xFFFFFF, 0xFF3D6B, 0, 2)},
    {"eyes_arriba", L(Art::EyesButton, kBlueA, kBlueB, 0, 0)},
    {"eyes_abajo", L(Art::EyesButton, kBlueA, kBlueB, 0, 1)},
    // Teleport twins and exits.
    {"TELEP", L(Art::Teleport, kTelep, 0xE6FFFF, 0, 0)},
    {"TELEP_INVISIBLOE", L(Art::Teleport, kTelep, 0xE6FFFF, 0, 1)},
    {"TELEP_NORMAL", L(Art::Portal, kCube, 0, 0, 1, "NORMAL")},
    {"TELEP__FLECHA", L(Art::Portal, kWave, 0, 0, 1, "S_PLAYER_06")},
    {"tELEP_FLECHA_ALREVES_XD", L(Art::Portal, kAntiWave, 0, 0, 1, "sprite218")},
    // Trails.
    {"object285", L(Art::Trail, kCube, 0, 0, 0)},
    {"RASTRO_ANTI_NORMAL", L(Art::Trail, kAntiCube, 0, 0, 0)},
    {"RASTRO_COLGADO", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"SAUCER_TRAIL", L(Art::Trail, kUfo, 0, 0, 1)},
    {"UPSIDE_DOWN_SAUCER_TRAIL", L(Art::Trail, kAntiUfo, 0, 0, 1)},
    {"RISING_WAVE_TRAIL", L(Art::Trail, 0xB8FFF8, 0, 0, 1)},
    {"FALLING_WAVE_TRAIL", L(Art::Trail, 0xB8FFF8, 0, 0, 1)},
    {"SHIP_TRAIL", L(Art::Trail, 0xFF9DB4, 0, 0, 1)},
    {"UPSIDE_DOWN_SHIP_TRAIL", L(Art::Trail, 0x9DFFD6, 0, 0, 1)},
    {"DOWN_SWITCHER_TRAIL", L(Art::Trail, kSwitch, 0, 0, 1)},
    {"UP_SWITCHER_TRAIL", L(Art::Trail, kAntiSwitch, 0, 0, 1)},
    {"OBJ_RASTRO_PRACTICA", L(Art::Checkpoint, 0xFF9F1C, 0, 0, 2)},

    // Form-change portals glow in their target form's colour and show it.
    {"C_NORMAL", L(Art::Portal, kCube, 0, 0, 0, "NORMAL")},
    {"C_ANTINORMAL", L(Art::Portal, kAntiCube, 0, 0, 0, "ANTI_NORMAL")},
    {"C_NORMAL_PEQUE", L(Art::Portal, kMini, 0, 0, 0, "ROBOT_VERSION_3")},
    {"C_ANTINORMAL_PEQUE", L(Art::Portal, kAntiMini, 0, 0, 0, "object289")},
    {"C_UFO_NORMAL", L(Art::Portal, kUfo, 0, 0, 0, "object48")},
    {"C_UFO_ANTINORMAL", L(Art::Portal, kAntiUfo, 0, 0, 0, "nave_locasss")},
    {"C_UFO_PEQUE", L(Art::Portal, kMiniUfo, 0, 0, 0, "object290")},
    {"C_UFO_ANTIPEQUE", L(Art::Portal, kAntiMiniUfo, 0, 0, 0, "object300")},
    {"O_FLECHITA", L(Art::Portal, kWave, 0, 0, 0, "S_PLAYER_05")},
    {"O_ANTIFLECHA", L(Art::Portal, kAntiWave, 0, 0, 0, "sprite218")},
    {"object170", L(Art::Portal, kSteep, 0, 0, 0, "sprite118")},
    {"object184", L(Art::Portal, kSteepest, 0, 0, 0, "sprite264")},
    {"O_BOLA_GRAVITY", L(Art::Portal, kBall, 0, 0, 0, "GRAVITY_READY_1")},
    {"object185", L(Art::Portal, kSwitch, 0, 0, 0, "object295")},
    {"object149", L(Art::Portal, kHold, 0, 0, 0, "object148")},
    {"object186", L(Art::Portal, kAntiHold, 0, 0, 0, "object297")},
    {"NAVE_NORMAL", L(Art::Portal, kShip, 0, 0, 0, "object298")},
    {"NAVE_ALREVES_XD", L(Art::Portal, kAntiShip, 0, 0, 0, "object299")},
    {"C_EYES", L(Art::Portal, 0xFFFFFF, 0, 0, 0, "eyes_00")},

    // Speed portals: more chevrons, faster.
    {"VEL_DESPACIO", L(Art::SpeedPortal, 0xFFA53D, 0, 0, 1)},
    {"VEL_NORMAL", L(Art::SpeedPortal, 0x3DCBFF, 0, 0, 2)},
    {"VEL_X2", L(Art::SpeedPortal, 0x3DFF7A, 0, 0, 3)},
    {"VEL_X3", L(Art::SpeedPortal, 0xFF3DD5, 0, 0, 4)},
    {"VEL_X4", L(Art::SpeedPortal, 0xFF3D3D, 0, 0, 5)},
    {"VEL_X5", L(Art::Trigger, 0xFFF27A, 0, 0, 1)},

    // Orbs: white, the game colours them with their blend every step; the
    // hang orb keeps its own colour.
    {"O_DOBLE_01", L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {"O_DOBLE_02", L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {"O_DOBLE_03", L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {"O_DOBLE_04", L(Art::Orb, 0xFF9F1C, 0xFFE2B8, 0, 1)},
    {"O_DOBLE_05", L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {"object187", L(Art::Orb, 0x8A93AD, 0, 0, 2)},
    // Pads.
    {"O_SALTO_01", L(Art::Pad, 0xFFE03D, 0xFFF8C8, 0, 0)},
    {"object197", L(Art::Pad, 0xFF4FD8, 0xFFD6F5, 0, 1)},
    {"OSALTOBAJO_01", L(Art::Pad, 0x3DE8FF, 0xD6FBFF, 0, 2)},

    // Ground pieces: the name says which sides show a rim.
    {"O_PISO_01", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(1))},
    {"O_PON_TODO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll)},
    {"O_PON_ARRIBA", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop)},
    {"O_PON_ARRIBA_IZQ", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kLeft)},
    {"O_PON_ARRIBA_DERECHA", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kRight)},
    {"O_PON_ABAJO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom)},
    {"O_PON_ABAJO_IZQ", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom | kLeft)},
    {"O_PON_ABAJO_DER", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom | kRight)},
    {"O_PON_IZQ_DER_ABA", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | kBottom)},
    {"O_PON_IZQ_DER_ARRI", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | kTop)},
    {"O_PON_HOR", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kBottom)},
    {"O_PON_VER", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight)},
    {"O_PON_IZQ", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft)},
    {"O_PON_DER", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kRight)},
    {"O_PON_CENTRO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, 0)},
    {"O_PMG", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(2))},
    {"O_PMM", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(3))},
    {"O_PMC", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(4))},
    {"O_PISO_INVISIBLE", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(7))},
    {"ILUSION", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(6))},
    {"PISO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | pat(5))},
    {"PISO_LADO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | pat(5))},
    {"PISO_ORILLA", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kLeft | pat(8))},

    // Hazards: sharp, red and white.
    {"O_PICO_02", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1)},
    {"O_PICO_05", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 3)},
    {"O_PICO_GIGANTE", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1)},
    {"O_PICO_PEQUE", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1, nullptr, 0.45f)},
    {"O_PICO_RARO", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1 | 32)},
    {"PICO_NEGRO", L(Art::Spike, 0xFF2E4A, 0x0B0B12, 0x000000, 1 | 16)},
    {"PICO_TROLL", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1 | 8)},
    {"object123", L(Art::Saw, 0xFFFFFF, 0xE0162E, 0x2A0008, 0)},
    {"object188", L(Art::Saw, 0xF2E6FF, 0x9B2FE0, 0x1A0530, 1)},
    {"O_NEBULUS_ROJO", L(Art::SpikyBall, 0xFF3D3D, 0xFFD0D0)},
    {"O_NEBULUS_LILA", L(Art::SpikyBall, 0xC77DFF, 0xF0E0FF)},
    {"O_NEBULUS_AZUL", L(Art::SpikyBall, 0x3D8BFF, 0xD8E8FF)},
    {"O_NEBULUS_VERDE", L(Art::SpikyBall, 0x3DFF6E, 0xD8FFE2)},
    {"O_SANGRE_NEGRA", L(Art::Goo, 0x120812, 0xFF2E4A)},
    {"O_DARK_PACMAN", L(Art::Pacman, 0x6B3FA8, 0xFF2E4A, 0x1A0B2E, 1)},
    {"PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 0)},
    {"PACMAN_ABAJO", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 0)},
    {"object293", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 2)},
    {"PACMAN_DISPARO", L(Art::Pellet, 0xFF5A1F, 0xFFE6A0)},
    {"PAFANTASMA_VOLADOR", L(Art::Ghost, 0xFFFFFF, 0x1A1A2E)},
    {"O_WESIS_CUADRADO_VER", L(Art::Square, 0x3DFF6E, 0xD8FFE2)},

    // Scenery.
    {"CORAZON_", L(Art::Heart, 0xFF4D6D, 0xFFD0DA)},
    {"CORAZON_GRANDE", L(Art::Heart, 0xFFE0E6, 0xFFFFFF)},
    {"ESTRELLA", L(Art::Star, 0xFFF1A8, 0xFFFFFF)},
    {"FLECHA_GRANDE", L(Art::Arrow, 0xE8F0FF, 0xFFFFFF)},
    {"FLECHA_PEQUE", L(Art::Arrow, 0xE8F0FF, 0xFFFFFF)},
    {"LLAMAS_01", L(Art::Flame, 0xFFE6B0, 0xFFFFFF)},
    {"LUZ_01", L(Art::Light, 0xFFFFFF)},
    {"LUZ_02", L(Art::Light, 0x5CE1FF)},
    {"LUZ_03", L(Art::Light, 0xFF5CE1)},
    {"LUZ_04", L(Art::Light, 0xFFE15C)},
    {"LUZ_05", L(Art::Light, 0x5CFF8A)},
    {"PENTAGONO", L(Art::Shape, 0xE8ECFF, 0, 0, 0)},
    {"TRIANGULO", L(Art::Shape, 0xE8ECFF, 0, 0, 1)},
    {"WESIS_01", L(Art::Shape, 0xE8ECFF, 0, 0, 2)},
    {"WESIS_02", L(Art::Shape, 0xE8ECFF, 0, 0, 3)},
    {"BLOQUES", L(Art::Shape, kGroundTop, kGroundBottom, kGroundEdge, 4)},
    {"UN_PUNTO", L(Art::Dot, 0xFFFFFF)},

    // Level objects that the avatar passes through.
    {"CUBO", L(Art::CoinCube, 0xFFD23D, 0xFFF6C0, 0x8A5A00)},
    {"NIVEL_COMPLETO", L(Art::Checkpoint, 0x3DFF8A, 0, 0, 0)},
    {"PRACTICAS", L(Art::Checkpoint, 0xFFFFFF, 0, 0, 1)},
    {"INICIO_GUITAR", L(Art::Trigger, 0xFF5CA8, 0, 0, 2)},
    {"FINAL_GUITAR", L(Art::Trigger, 0xFF5CA8, 0, 0, 2)},
    {"INICIO_TELEP_1", L(Art::Trigger, kTelep, 0, 0, 3)},
    {"FINAL_TELEP", L(Art::Trigger, kTelep, 0, 0, 3)},
    {"change_teleport", L(Art::Trigger, kTelep, 0, 0, 0)},
    {"COLOR_ALEATORIO", L(Art::Trigger, 0xFFFFFF, 0, 0, 4)},
    {"CAMBIAR_ROJO_BG", L(Art::Trigger, 0xFF4D4D, 0, 0, 5)},
    {"CAMBIAR_MORADO_BG", L(Art::Trigger, 0x9B4DFF, 0, 0, 5)},
    {"CAMBIAR_ROSA_BG", L(Art::Trigger, 0xFF7AC8, 0, 0, 5)},
    {"CAMBIAR_AZUL_BG", L(Art::Trigger, 0x3D8BFF, 0, 0, 5)},
    {"CAMBIAR_VERDE_BG", L(Art::Trigger, 0x3DDC84, 0, 0, 5)},
    {"CAMBIAR_NEGRO_BG", L(Art::Trigger, 0x8A8A9A, 0, 0, 5)},
    {"CAMBIAR_RAYAS", L(Art::Trigger, 0x5CE1FF, 0, 0, 6)},
    {"CAMBIAR_WISES", L(Art::Trigger, 0x5CFFE1, 0, 0, 5)},
    {"TEMA_MORADO", L(Art::Trigger, 0x9B4DFF, 0, 0, 7)},
    {"TEMA_NEGRO", L(Art::Trigger, 0x9A9AAA, 0, 0, 7)},
    {"TEMA_VERDE", L(Art::Trigger, 0x3DDC84, 0, 0, 7)},
    {"TEMA_ROJISO", L(Art::Trigger, 0xFF4D4D, 0, 0, 7)},
    {"TEMA_AMARILLO", L(Art::Trigger, 0xFFD93D, 0, 0, 7)},
    {"TEMA_LILA", L(Art::Trigger, 0xC89BFF, 0, 0, 7)},
    {"TEMA_AZUL", L(Art::Trigger, 0x3D8BFF, 0, 0, 7)},
    {"TEMA_ROSA", L(Art::Trigger, 0xFF7AC8, 0, 0, 7)},
    {"grade90", L(Art::Trigger, 0xFFFFFF, 0, 0, 8)},
    {"grade180", L(Art::Trigger, 0xFFFFFF, 0, 0, 8)},
    {"grade270", L(Art::Trigger, 0xFFFFFF, 0, 0, 8)},
    {"grade360", L(Art::Trigger, 0xFFFFFF, 0, 0, 8)},

    // Guitar section.
    {"object162", L(Art::Lane, 0x3DFF6E, 0, 0, 0)},
    {"object164", L(Art::Lane, 0xFF3D5A, 0, 0, 0)},
    {"object163", L(Art::Lane, 0xFFD23D, 0, 0, 0)},
    {"object165", L(Art::Lane, 0x3DFF6E, 0, 0, 1)},
    {"object166", L(Art::Lane, 0xFF3D5A, 0, 0, 1)},
    {"object167", L(Art::Lane, 0xFFD23D, 0, 0, 1)},
    {"object159", L(Art::Note, 0xFFFFFF, 0xB26BFF)},

    // Helpers that the player never sees.
    {"reinicio", L(Art::None)},
    {"REINCIO_D_EPRACVTICA", L(Art::None)},
    {"object238", L(Art::None)},
    {"O_MUERTE_01", L(Art::None)},
    {"death_sufle", L(Art::None)},
    {"PACMAN_ACTIVADOR", L(Art::None)},
    {"PACMAN_LIMITE", L(Art::None)},
    {"object191", L(Art::None)},
    {"OBJ_RESPLANDOR", L(Art::None)},
    {"SISTEMA_DE_PRATICA", L(Art::None)},
    {"gloobal_variabl", L(Art::None)},
    {"object257", L(Art::None)},
    {"object156", L(Art::None)},
    {"object157", L(Art::None)},
    {"object158", L(Art::None)},
    {"INICIO_TELEPO_", L(Art::None)},
    {"object322", L(Art::None)},
    {"PUNTOS_INVISIBLES", L(Art::None)},
    {"FINAL_LEVEL_DECOR", L(Art::None)},
    {"object378", L(Art::None)},

    // Screen flash and the title animation.
    {"OB_RESPLANDOR_VISIBLE", L(Art::Flash, 0xFFFFFF)},
    {"object313", L(Art::Logo, 0x5CE1FF, 0xFF5CE1)},

    // End screen: a ribbon per level, warmer as the levels get harder.
    {"BANNER_PRACTICA", L(Art::Banner, 0x3DDC84, 0, 0, 0, "PRACTICE COMPLETE")},
    {"BANNER_NIVEL_01", L(Art::Banner, 0x4FB2FF, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_02", L(Art::Banner, 0x4FD8F2, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_03", L(Art::Banner, 0x4FF2B0, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_04", L(Art::Banner, 0x8AEA5B, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_05", L(Art::Banner, 0xD6E04F, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_06", L(Art::Banner, 0xFFC847, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_07", L(Art::Banner, 0xFF9A3D, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_08", L(Art::Banner, 0xFF6B4F, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_09", L(Art::Banner, 0xFF4F8A, 0, 0, 0, "LEVEL # COMPLETE")},
    {"BANNER_NIVEL_10", L(Art::Banner, 0xC84FFF, 0, 0, 0, "LEVEL # COMPLETE")},
    {"DECORACION_FINAL", L(Art::Decor, 0xFFE066)},

    // Menus and navigation.
    {"OM_PLAY_INICIAL", L(Art::Button, kGreenA, kGreenB, 0, IPlay, "PLAY")},
    {"object365", L(Art::Button, kGreenA, kGreenB, 0, IPlay, "PLAY")},
    {"om_logros", L(Art::Button, kTealA, kTealB, 0, ILink, "LINKS")},
    {"tutorial", L(Art::Button, kPinkA, kPinkB, 0, IHeart, "THANKS")},
    {"OM_INFO", L(Art::Button, kBlueA, kBlueB, 0, IInfo, "INFO")},
    {"OM_CONFI", L(Art::Button, kPurpleA, kPurpleB, 0, IGear, "SETTINGS")},
    {"object261", L(Art::Button, kOrangeA, kOrangeB, 0, IHome, "MENU")},
    {"OM_SALIR", L(Art::Button, kRedA, kRedB, 0, IExit, "EXIT")},
    {"INFO_DESBLKOQEADA_XD", L(Art::Button, kGoldA, kGoldB, 0, ITrophy, "FINALE")},
    {"ATRAS_MENU_VISIBLE", L(Art::Button, kOrangeA, kOrangeB, 0, IHome, "MENU")},
    {"OM_TWITER", L(Art::Button, 0x6FD0FF, 0x1E8FD6, 0, ILink, "NEWS")},
    {"OM_FACEBOOK", L(Art::Button, 0x6F8FFF, 0x2A4FC0, 0, ILink, "PAGE")},
    {"object307", L(Art::Button, kRedA, kRedB, 0, IVideo, "VIDEOS")},
    {"OM_MORE_GAMES", L(Art::Button, kGoldA, kGoldB, 0, IStar, "MORE GAMES")},
    {"VISIBLE_PARA_AXU_WE_XD", L(Art::Button, 0x6F8FFF, 0x2A4FC0, 0, IPerson, "ARTIST")},
    {"object377", L(Art::Button, kGreenA, kGreenB, 0, IBubble, "CONTACT")},
    {"CAMBIO_DELANTE_02", L(Art::PageArrow, kBlueA, kBlueB, 0, 0)},
    {"ANIMACION_RIGTH_XD", L(Art::PageArrow, kBlueA, kBlueB, 0, 0 | 2)},
    {"INVENSIBAL_XV", L(Art::PageArrow, kBlueA, kBlueB, 0, 1)},
    {"ANIMACION_LEFT", L(Art::PageArrow, kBlueA, kBlueB, 0, 1 | 2)},

    // Settings screen.
    {"BOTON_DE_LOS_CONTRTOLES", L(Art::Button, kBlueA, kBlueB, 0, IKeys, "CONTROLS")},
    {"BOTOS_DE_LOS_CREDITOS", L(Art::Button, kPinkA, kPinkB, 0, IPerson, "CREDITS")},
    {"BOTON_PANTALLA_CHICA", L(Art::Button, kTealA, kTealB, 0, IWindow, "WINDOW")},
    {"BOTONS_PANTALLA_COMPLETA", L(Art::Button, kTealA, kTealB, 0, IFull, "FULL SCREEN")},
    {"reset_controles", L(Art::Button, kOrangeA, kOrangeB, 0, IReset, "RESET")},
    // Not a button: a plate that says which key set is in use; the reset
    // ticks it.
    {"boton_basis_control", L(Art::Button, kGreyA, kGreyB, 0, IKeys | kFlat, "BASIC KEYS")},
    {"CONTROL_BASE_FIJO", L(Art::Button, kGreyA, kGreyB, 0, ICheck | kFlat, "BASIC KEYS")},
    // Settings states. The tabs draw the tab's own look while the panel
    // shows their page and this one, a tab not chosen, otherwise; the
    // screen-mode states still switch the mode, so they look like the
    // buttons they came from.
    {"CONTROLES_FIJO", L(Art::Button, kBlueA, kBlueB, 0, IKeys | kIdleTab, "CONTROLS")},
    {"CREDITOS_FIJO", L(Art::Button, kPinkA, kPinkB, 0, IPerson | kIdleTab, "CREDITS")},
    {"PANTALLA_CHICA_FIJA", L(Art::Button, kTealA, kTealB, 0, IWindow, "WINDOW")},
    {"PANTALLA_COMPLETA_FIJA", L(Art::Button, kTealA, kTealB, 0, IFull, "FULL SCREEN")},
    {"CC_CONTROLES", L(Art::Panel, 0x1F5FD6, 0, 0, 0,
                       "CONTROLS\n"
                       "UP  or  LEFT CLICK|jump, fly, flip\n"
                       "LEFT  DOWN  RIGHT|guitar lanes\n"
                       "UP  DOWN|eyes\n"
                       "ENTER|choose\n"
                       "ESC  or  BACKSPACE|leave a level\n"
                       "BACKSPACE|back, on menu screens\n"
                       "A  /  S|practice save / load\n"
                       "DELETE|restart the game\n"
                       "CTRL|quit")},
    {"CC_CREDITOS", L(Art::Panel, 0xD12F96, 0, 0, 0,
                      "CREDITS\n"
                      "CUBE CADENCE|a one-button rhythm run\n"
                      "Design and code|the Cube Cadence team\n"
                      "Music and sound|synthesised in the game\n"
                      "Art|drawn in code\n"
                      "Thanks|to every player")},
    {"FULL_SCREW_PAPU", L(Art::Panel, 0x13A096, 0, 0, 1,
                          "WINDOW\n"
                          "The game runs in a window.|\n"
                          "Press FULL SCREEN to fill the screen.|")},
    {"MEDIO_SCREN_XD", L(Art::Panel, 0x13A096, 0, 0, 1,
                         "FULL SCREEN\n"
                         "The game fills the screen.|\n"
                         "Press WINDOW to go back to a window.|")},

    // Level-select tiles.
    {"NIVEL_05_ENTRAR", L(Art::Tile, 0, 0, 0, 1, "#")},
    {"NIVEL_08_ENTRAR", L(Art::Tile, 0, 0, 0, 1, "#")},
    {"NIVEL_05_TL", L(Art::Tile, 0, 0, 0, 3, "LEVEL #")},
    {"NIVEL_08_TL", L(Art::Tile, 0, 0, 0, 3, "LEVEL #")},
    {"NIVEL_05_LISTO_TL", L(Art::Tile, 0, 0, 0, 0, "#")},
    {"NIVEL_08_ENTRAR_LISTO_XD", L(Art::Tile, 0, 0, 0, 0, "#")},
    {"NIVEL_05_TL_LISTO", L(Art::Tile, 0, 0, 0, 2, "LEVEL #")},
    {"NIVEL_08_TL_LISTOXD", L(Art::Tile, 0, 0, 0, 2, "LEVEL #")},
    {"NIVEL_01_TI", L(Art::Tile, 0, 0, 0, 2, "LEVEL #")},
    {"NIVEL_1_NO_LISTO", L(Art::Tile, 0, 0, 0, 6, "DONE")},
    {"sprite289", L(Art::Tile, 0, 0, 0, 7, "GO!")},
    {"sprite307", L(Art::Tile, 0, 0, 0, 8, "LOCKED")},
    {"sprite240", L(Art::Tile, 0, 0, 0, 9, "...")},

    // Menu screens: the title, the select pages' heading and difficulty
    // ribbons, the coin icon beside a counter, and the text panels.
    {"TITULO_JUEGO", L(Art::Logo, 0x5CE1FF, 0xFF5CE1)},
    {"TITULO_SELECCION", L(Art::Banner, 0x4FB2FF, 0, 0, 0, "SELECT A LEVEL")},
    {"ICONO_MONEDAS", L(Art::Coin, kGoldA, kGoldB, 0, 4, nullptr)},
    {"DIFICULTAD_01", L(Art::Banner, 0x1E9E46, 0, 0, 0, "EASY")},
    {"DIFICULTAD_02", L(Art::Banner, 0x1E9E46, 0, 0, 0, "EASY")},
    {"DIFICULTAD_03", L(Art::Banner, 0x1F7FD6, 0, 0, 0, "NORMAL")},
    {"DIFICULTAD_04", L(Art::Banner, 0x1F7FD6, 0, 0, 0, "NORMAL")},
    {"DIFICULTAD_05", L(Art::Banner, 0xE2651B, 0, 0, 0, "HARD")},
    {"DIFICULTAD_06", L(Art::Banner, 0xE2651B, 0, 0, 0, "HARD")},
    {"DIFICULTAD_07", L(Art::Banner, 0xC42035, 0, 0, 0, "HARDER")},
    {"DIFICULTAD_08", L(Art::Banner, 0xC42035, 0, 0, 0, "HARDER")},
    {"DIFICULTAD_09", L(Art::Banner, 0x8A1FD1, 0, 0, 0, "INSANE")},
    {"DIFICULTAD_10", L(Art::Banner, 0x8A1FD1, 0, 0, 0, "INSANE")},
    {"PANEL_INFO", L(Art::Panel, 0x1F5FD6, 0, 0, 0,
                     "HOW TO PLAY\n"
                     "JUMP|up arrow, left click or touch\n"
                     "PORTALS|change your shape and your speed\n"
                     "PRACTICE|A saves a checkpoint, S goes back\n"
                     "COINS|finish levels, take coin cubes\n"
                     "LEVELS 5 AND 8|open them with coins\n"
                     "LEAVE A LEVEL|Esc or Backspace")},
    {"PANEL_ENLACES", L(Art::Panel, 0x13A096, 0, 0, 1,
                        "LINKS\n"
                        "News and new levels first\n"
                        "Every level played through on video\n"
                        "More games by the same makers")},
    {"PANEL_GRACIAS", L(Art::Panel, 0xD12F96, 0, 0, 1,
                        "THANKS FOR PLAYING\n"
                        "Every level, song and picture was made for this game.\n"
                        "Thank you for playing, practising and coming back.\n"
                        "Like it? A gold star or a crown says so.")},
    {"TITULO_FINAL", L(Art::Banner, 0xE09B12, 0, 0, 0, "YOU REACHED THE FINALE")},

    // Coins.
    {"MONEDA_FINAL_NIVEL", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+2")},
    {"MONEDA_FINAL_X1", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+1")},
    {"MONEDA_FINAL_X5", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+5")},
    {"MONEDA_FINAL_X10", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+10")},
    {"MONEDA_FINAL_X15", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+15")},
    {"MONEDA_FINAL_X20", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+20")},
    {"MONEDA_FINAL_X30", L(Art::Coin, kGoldA, kGoldB, 0, 0, "+30")},
    {"MONEDA_GRATIS_DE_JUEGO", L(Art::Coin, kGoldA, kGoldB, 0, 1, "FREE")},
    {"object390", L(Art::Coin, kGoldA, kGoldB, 0, 2, "+2")},
    {"info_de_monedas", L(Art::Coin, kGoldA, kGoldB, 0, 4, nullptr)},
    {"ANIMACION_X2", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+2")},
    {"object360", L(Art::Button, kPurpleA, kPurpleB, 0, ILock, "LEVEL 5  51")},
    {"object368", L(Art::Button, kGoldA, kGoldB, 0, IStar, "GOLD STAR  71")},
    {"object372", L(Art::Button, kPurpleA, kPurpleB, 0, ILock, "LEVEL 8  151")},
    {"object376", L(Art::Button, kRedA, kRedB, 0, ITrophy, "CROWN  1001")},
    // The spent free coin and the shop's bought items.
    {"MONEDA_GRATIS_USADA", L(Art::Coin, kGoldA, kGoldB, 0, 3, nullptr)},
    {"COMPRADO_NIVEL_05", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "LEVEL 5")},
    {"COMPRADO_ESTRELLA", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "GOLD STAR")},
    {"COMPRADO_NIVEL_08", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "LEVEL 8")},
    {"COMPRADO_CORONA", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "CROWN")},
};

const Entry kPatterns[] = {
    // Placeholders and music players first: nothing to draw.
    {"*INVISIBLE*", L(Art::None)},
    {"*INIVISBLE*", L(Art::None)},
    {"CANCION_*", L(Art::None)},
    {"*_SONG*", L(Art::None)},
    // Trails and sparks.
    {"*TRAIL*", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"RASTRO*", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"PARTICULA*", L(Art::Trail, 0xFFF0B0, 0, 0, 2)},
    // Level flow.
    {"NIVEL_*_TERMINADO", L(Art::Checkpoint, 0xFFFFFF, 0, 0, 1)},
    {"NIVEL*_NO_LISTO", L(Art::Tile, 0, 0, 0, 5, "#")},
    {"NIVEL_??_ENTRAR*", L(Art::Tile, 0, 0, 0, 0, "#")},
    {"NIVEL_??_T?*", L(Art::Tile, 0, 0, 0, 2, "LEVEL #")},
    {"NIVEL??_P", L(Art::Tile, 0, 0, 0, 4, "PRACTICE")},
    {"GP_LV_*", L(Art::Button, kRedA, kRedB, 0, IVideo, "VIDEO")},
    {"ATRAS_*", L(Art::Button, kOrangeA, kOrangeB, 0, IBack, "BACK")},
    {"OM_*", L(Art::Button, kBlueA, kBlueB, 0, IStar, nullptr)},
    {"BOTON*", L(Art::Button, kGreyA, kGreyB, 0, INone, nullptr)},
    {"MONEDA_*", L(Art::Coin, kGoldA, kGoldB, 0, 0, nullptr)},
    {"*PLUS_*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
    {"*MAS_*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
    {"*COIN_FX*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
    {"*EFECTO*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
    {"*BANNER*PRACTI*", L(Art::Banner, 0x3DDC84, 0, 0, 0, "PRACTICE COMPLETE")},
    {"*BANNER*", L(Art::Banner, 0xFFB347, 0, 0, 0, "LEVEL # COMPLETE")},
    {"*BANDERA*", L(Art::Banner, 0xFFB347, 0, 0, 0, "LEVEL # COMPLETE")},
    {"*DECOR*", L(Art::Decor, 0xFFE066)},
    {"*SOLD*", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "OWNED")},
    {"*COMPRAD*", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "OWNED")},
    {"*BOUGHT*", L(Art::Button, kGreyA, kGreyB, 0, ICheck, "OWNED")},
    // Level objects by family.
    {"C_*", L(Art::Portal, 0xFFFFFF, 0, 0, 0, nullptr)},
    {"VEL_*", L(Art::SpeedPortal, 0xFFFFFF, 0, 0, 2)},
    {"TEMA_*", L(Art::Trigger, 0xFFFFFF, 0, 0, 7)},
    {"CAMBIAR_*", L(Art::Trigger, 0xFFFFFF, 0, 0, 5)},
    {"grade*", L(Art::Trigger, 0xFFFFFF, 0, 0, 8)},
    {"INICIO_*", L(Art::Trigger, 0xFFFFFF, 0, 0, 0)},
    {"FINAL_*", L(Art::Trigger, 0xFFFFFF, 0, 0, 0)},
    {"*PICO*", L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1)},
    {"O_PON_*", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll)},
    {"*PISO*", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll)},
    {"O_NEBULUS*", L(Art::SpikyBall, 0xFF5CE1, 0xFFE0F8)},
    {"O_DOBLE*", L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {"*PACMAN*", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 0)},
    {"CORAZON*", L(Art::Heart, 0xFF4D6D, 0xFFD0DA)},
    {"LUZ_*", L(Art::Light, 0xFFFFFF)},
    {"eyes_*", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 0)},
    {"TELEP*", L(Art::Portal, kTelep, 0, 0, 1, "TELEP")},
    {"*RESPLANDOR*", L(Art::Flash, 0xFFFFFF)},
    {"ANIMACION*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
};

const Look kFallback = L(Art::Crate, 0x5A6788, 0x9AA6C8, 0x1C2236);

}  // namespace

bool glob_match(std::string_view p, std::string_view s) {
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
            ++pi; ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

namespace {
const std::map<std::string_view, const Look*>& exact_index() {
    static const std::map<std::string_view, const Look*> index = [] {
        std::map<std::string_view, const Look*> m;
        for (const Entry& e : kExact) m.emplace(e.name, &e.look);
        return m;
    }();
    return index;
}
}  // namespace

bool has_exact_look(std::string_view name) { return exact_index().count(name) > 0; }

const Look& look_for(std::string_view name) {
    auto it = exact_index().find(name);
    if (it != exact_index().end()) return *it->second;
    for (const Entry& e : kPatterns)
        if (glob_match(e.name, name)) return e.look;
    return kFallback;
}

int number_in(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            int n = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
                n = n * 10 + (name[i] - '0');
                ++i;
            }
            return n;
        }
    }
    return 0;
}

std::string expand_label(const char* label, std::string_view name) {
    if (!label) return {};
    std::string out;
    for (const char* c = label; *c; ++c) {
        if (*c == '#') out += std::to_string(number_in(name));
        else out += *c;
    }
    return out;
}

}  // namespace gfx
