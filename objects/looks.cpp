#include "objects/looks.h"

#include "objects/controls.h"
#include "objects/flow/screen_flash.h"
#include "objects/flow/shop.h"
#include "objects/level/portals.h"
#include "objects/levels.h"
#include "objects/names.h"
#include "objects/player/teleport.h"
#include "objects/speed/speed_portals.h"
#include "objects/themes/backgrounds.h"
#include "objects/themes/rotators.h"
#include "objects/themes/themes.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

using gfx::Art;
using gfx::kFlat;
using gfx::kIdleTab;
using gfx::Look;

constexpr Look L(Art a, uint32_t c1 = 0xFFFFFF, uint32_t c2 = 0, uint32_t c3 = 0, int p = 0,
                 const char* label = nullptr, float f = 1.0f) {
    return Look{a, c1, c2, c3, p, label, f};
}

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

using enum gfx::Icon;

constexpr gfx::LookRow kExact[] = {
    // Cubes and their hang states.
    {name::kCube, L(Art::Cube, kCube, 0x1BB5FF, 0, 0)},
    {name::kAntiCube, L(Art::Cube, kAntiCube, 0xFFE14D, 0, 1)},
    {name::kMiniCube, L(Art::Cube, kMini, 0xFFD0F5, 0, 4)},
    {name::kMiniAntiCube, L(Art::Cube, kAntiMini, 0xE6D3FF, 0, 5)},
    {name::kHangToCube, L(Art::Cube, kAntiCube, kCube, 0, 3)},
    {name::kHangToAntiCube, L(Art::Cube, kCube, kAntiCube, 0, 2)},
    {name::kHangToMiniCube, L(Art::Cube, kAntiMini, kMini, 0, 7)},
    {name::kHangToMiniAntiCube, L(Art::Cube, kMini, kAntiMini, 0, 6)},
    // Saucers.
    {name::kSaucer, L(Art::Saucer, kUfo, 0xD8FAFF, 0, 0)},
    {name::kAntiSaucer, L(Art::Saucer, kAntiUfo, 0xFFF5C8, 0, 1)},
    {name::kMiniSaucer, L(Art::Saucer, kMiniUfo, 0xFFE0EC, 0, 4)},
    {name::kMiniAntiSaucer, L(Art::Saucer, kAntiMiniUfo, 0xEEFFD6, 0, 5)},
    // Waves: held and released sprites point the way each moves.
    {"S_PLAYER_05", L(Art::Wave, kWave, 0xE0FFFD, 0, 0)},
    {"S_PLAYER_06", L(Art::Wave, kWave, 0xE0FFFD, 0, 1)},
    {name::kWave, L(Art::Wave, kWave, 0xE0FFFD, 0, 1)},
    {"sprite219", L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 1)},
    {"sprite218", L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 0)},
    {name::kAntiWave, L(Art::Wave, kAntiWave, 0xFFE3DC, 0, 0)},
    {"sprite118", L(Art::Wave, kSteep, 0xE3E9FF, 0, 2)},
    {"sprite119", L(Art::Wave, kSteep, 0xE3E9FF, 0, 3)},
    {name::kSteepWave, L(Art::Wave, kSteep, 0xE3E9FF, 0, 3)},
    {"sprite264", L(Art::Wave, kSteepest, 0x8A5CFF, 0, 4)},
    {"sprite263", L(Art::Wave, kSteepest, 0x8A5CFF, 0, 5)},
    {name::kSteepestWave, L(Art::Wave, kSteepest, 0x8A5CFF, 0, 5)},
    // Ships.
    {name::kShip, L(Art::Ship, kShip, 0xFFE0E8, 0, 0)},
    {name::kAntiShip, L(Art::Ship, kAntiShip, 0xDFFFF2, 0, 1)},
    // Gravity balls and switchers.
    {name::kGravityBall, L(Art::Ball, kBall, 0xFFF0D6, 0, 0)},
    {name::kAntiGravityBall, L(Art::Ball, kAntiBall, 0xDDEEFF, 0, 1)},
    {name::kDownSwitcher, L(Art::Ball, kSwitch, 0xF6DDFF, 0, 2)},
    {name::kUpSwitcher, L(Art::Ball, kAntiSwitch, 0xDDFFFA, 0, 3)},
    // Hold forms.
    {name::kHoldForm, L(Art::Hold, kHold, 0xFFE6DA, 0, 0)},
    {name::kHoldFormHeld, L(Art::Hold, kHold, 0xFFE6DA, 0, 2)},
    {name::kAntiHoldForm, L(Art::Hold, kAntiHold, 0xE6DAFF, 0, 1)},
    {name::kAntiHoldFormHeld, L(Art::Hold, kAntiHold, 0xE6DAFF, 0, 3)},
    // Eyes.
    {"eyes_00", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 0)},
    {"eyes_01", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 1)},
    {"eyes_02", L(Art::Eyes, 0xFFFFFF, kEyes, 0, 2)},
    {name::kEyes, L(Art::Eyes, 0xFFFFFF, kEyes, 0, 0)},
    {name::kDivingEyes, L(Art::Eyes, 0xFFFFFF, 0xFF3D6B, 0, 2)},
    {"eyes_arriba", L(Art::EyesButton, kBlueA, kBlueB, 0, 0)},
    {"eyes_abajo", L(Art::EyesButton, kBlueA, kBlueB, 0, 1)},
    // Teleport twins (the exits are made from the section's table below).
    {name::kTeleportTwin, L(Art::Teleport, kTelep, 0xE6FFFF, 0, 0)},
    {"TELEP_INVISIBLOE", L(Art::Teleport, kTelep, 0xE6FFFF, 0, 1)},
    // Trails.
    {name::kCubeTrail, L(Art::Trail, kCube, 0, 0, 0)},
    {"RASTRO_ANTI_NORMAL", L(Art::Trail, kAntiCube, 0, 0, 0)},
    {"RASTRO_COLGADO", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"SAUCER_TRAIL", L(Art::Trail, kUfo, 0, 0, 1)},
    {"UPSIDE_DOWN_SAUCER_TRAIL", L(Art::Trail, kAntiUfo, 0, 0, 1)},
    {name::kRisingWaveTrail, L(Art::Trail, 0xB8FFF8, 0, 0, 1)},
    {name::kFallingWaveTrail, L(Art::Trail, 0xB8FFF8, 0, 0, 1)},
    {"SHIP_TRAIL", L(Art::Trail, 0xFF9DB4, 0, 0, 1)},
    {"UPSIDE_DOWN_SHIP_TRAIL", L(Art::Trail, 0x9DFFD6, 0, 0, 1)},
    {"DOWN_SWITCHER_TRAIL", L(Art::Trail, kSwitch, 0, 0, 1)},
    {"UP_SWITCHER_TRAIL", L(Art::Trail, kAntiSwitch, 0, 0, 1)},
    {"OBJ_RASTRO_PRACTICA", L(Art::Checkpoint, 0xFF9F1C, 0, 0, 2)},

    // The flash trigger (the speed portals are made from their table).
    {"VEL_X5", L(Art::Trigger, 0xFFF27A, 0, 0, 1)},

    // Orbs: white, the game colours them with their blend every step; the
    // hang orb keeps its own colour.
    {name::kJumpOrb, L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {name::kFlipOrb, L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {name::kFlipJumpOrb, L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {name::kHangOrb, L(Art::Orb, 0xFF9F1C, 0xFFE2B8, 0, 1)},
    {name::kHighJumpOrb, L(Art::Orb, 0xFFFFFF, 0, 0, 0)},
    {name::kUsedOrb, L(Art::Orb, 0x8A93AD, 0, 0, 2)},
    // Pads.
    {name::kJumpPad, L(Art::Pad, 0xFFE03D, 0xFFF8C8, 0, 0)},
    {name::kStrongPad, L(Art::Pad, 0xFF4FD8, 0xFFD6F5, 0, 1)},
    {name::kReversePad, L(Art::Pad, 0x3DE8FF, 0xD6FBFF, 0, 2)},

    // Ground pieces: the name says which sides show a rim.
    {name::kFloor, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(1))},
    {name::kAllSidesPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll)},
    {name::kCeilingPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop)},
    {name::kCeilingLeftPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kLeft)},
    {name::kCeilingRightPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kRight)},
    {name::kFloorPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom)},
    {name::kFloorLeftPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom | kLeft)},
    {name::kFloorRightPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kBottom | kRight)},
    {name::kFloorSidesPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | kBottom)},
    {name::kCeilingSidesPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | kTop)},
    {name::kHorizontalPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kBottom)},
    {name::kVerticalPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight)},
    {name::kLeftPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft)},
    {name::kRightPiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kRight)},
    {name::kMiddlePiece, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, 0)},
    {name::kBigPlatform, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(2))},
    {name::kMediumPlatform, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(3))},
    {"O_PMC", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(4))},
    {name::kInvisibleFloor, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(7))},
    {"ILUSION", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kAll | pat(6))},
    {"PISO", L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | pat(5))},
    {name::kSceneryFloorSide, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kLeft | kRight | pat(5))},
    {name::kSceneryFloorEdge, L(Art::Block, kGroundTop, kGroundBottom, kGroundEdge, kTop | kLeft | pat(8))},

    // Hazards: sharp, red and white.
    {name::kSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1)},
    {name::kThinSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 3)},
    {name::kGiantSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1)},
    {name::kSmallSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1, nullptr, 0.45f)},
    {name::kOddSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1 | 32)},
    {"PICO_NEGRO", L(Art::Spike, 0xFF2E4A, 0x0B0B12, 0x000000, 1 | 16)},
    {name::kFakeSpike, L(Art::Spike, 0xFFFFFF, 0xE0162E, 0x2A0008, 1 | 8)},
    {name::kRedSaw, L(Art::Saw, 0xFFFFFF, 0xE0162E, 0x2A0008, 0)},
    {name::kPurpleSaw, L(Art::Saw, 0xF2E6FF, 0x9B2FE0, 0x1A0530, 1)},
    {name::kRedNebula, L(Art::SpikyBall, 0xFF3D3D, 0xFFD0D0)},
    {name::kLilacNebula, L(Art::SpikyBall, 0xC77DFF, 0xF0E0FF)},
    {name::kBlueNebula, L(Art::SpikyBall, 0x3D8BFF, 0xD8E8FF)},
    {name::kGreenNebula, L(Art::SpikyBall, 0x3DFF6E, 0xD8FFE2)},
    {name::kBlackBlood, L(Art::Goo, 0x120812, 0xFF2E4A)},
    {name::kDarkPacman, L(Art::Pacman, 0x6B3FA8, 0xFF2E4A, 0x1A0B2E, 1)},
    {"PARADO_PACMAN_VOLADOR_QUE_DISPARA_XD", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 0)},
    {"PACMAN_ABAJO", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 0)},
    {"object293", L(Art::Pacman, 0xFFE03D, 0x1A1400, 0x8A6A00, 2)},
    {name::kPacmanShot, L(Art::Pellet, 0xFF5A1F, 0xFFE6A0)},
    {name::kGhost, L(Art::Ghost, 0xFFFFFF, 0x1A1A2E)},
    {"O_WESIS_CUADRADO_VER", L(Art::Square, 0x3DFF6E, 0xD8FFE2)},

    // Scenery.
    {"CORAZON_", L(Art::Heart, 0xFF4D6D, 0xFFD0DA)},
    {name::kBigHeart, L(Art::Heart, 0xFFE0E6, 0xFFFFFF)},
    {name::kStar, L(Art::Star, 0xFFF1A8, 0xFFFFFF)},
    {name::kBigArrow, L(Art::Arrow, 0xE8F0FF, 0xFFFFFF)},
    {name::kSmallArrow, L(Art::Arrow, 0xE8F0FF, 0xFFFFFF)},
    {name::kFlames, L(Art::Flame, 0xFFE6B0, 0xFFFFFF)},
    {"LUZ_01", L(Art::Light, 0xFFFFFF)},
    {"LUZ_02", L(Art::Light, 0x5CE1FF)},
    {"LUZ_03", L(Art::Light, 0xFF5CE1)},
    {"LUZ_04", L(Art::Light, 0xFFE15C)},
    {"LUZ_05", L(Art::Light, 0x5CFF8A)},
    {name::kPentagon, L(Art::Shape, 0xE8ECFF, 0, 0, 0)},
    {"TRIANGULO", L(Art::Shape, 0xE8ECFF, 0, 0, 1)},
    {name::kSquares, L(Art::Shape, 0xE8ECFF, 0, 0, 2)},
    {name::kDiamond, L(Art::Shape, 0xE8ECFF, 0, 0, 3)},
    {name::kSceneryBlocks, L(Art::Shape, kGroundTop, kGroundBottom, kGroundEdge, 4)},
    {"UN_PUNTO", L(Art::Dot, 0xFFFFFF)},

    // Level objects that the avatar passes through.
    {"CUBO", L(Art::CoinCube, 0xFFD23D, 0xFFF6C0, 0x8A5A00)},
    {"NIVEL_COMPLETO", L(Art::Checkpoint, 0x3DFF8A, 0, 0, 0)},
    {name::kPracticeEnd, L(Art::Checkpoint, 0xFFFFFF, 0, 0, 1)},
    {"INICIO_GUITAR", L(Art::Trigger, 0xFF5CA8, 0, 0, 2)},
    {"FINAL_GUITAR", L(Art::Trigger, 0xFF5CA8, 0, 0, 2)},
    {"INICIO_TELEP_1", L(Art::Trigger, kTelep, 0, 0, 3)},
    {"FINAL_TELEP", L(Art::Trigger, kTelep, 0, 0, 3)},
    {"change_teleport", L(Art::Trigger, kTelep, 0, 0, 0)},
    {kRandomColour, L(Art::Trigger, 0xFFFFFF, 0, 0, 4)},

    // Guitar section.
    {name::kLeftLane, L(Art::Lane, 0x3DFF6E, 0, 0, 0)},
    {name::kMiddleLane, L(Art::Lane, 0xFF3D5A, 0, 0, 0)},
    {name::kRightLane, L(Art::Lane, 0xFFD23D, 0, 0, 0)},
    {name::kLeftLanePressed, L(Art::Lane, 0x3DFF6E, 0, 0, 1)},
    {name::kMiddleLanePressed, L(Art::Lane, 0xFF3D5A, 0, 0, 1)},
    {name::kRightLanePressed, L(Art::Lane, 0xFFD23D, 0, 0, 1)},
    {name::kGuitarNote, L(Art::Note, 0xFFFFFF, 0xB26BFF)},

    // Helpers that the player never sees.
    {name::kRestartWall, L(Art::None)},
    {name::kPracticeWall, L(Art::None)},
    {name::kReloadWall, L(Art::None)},
    {name::kDeathMarker, L(Art::None)},
    {name::kSilentRemover, L(Art::None)},
    {"PACMAN_ACTIVADOR", L(Art::None)},
    {"PACMAN_LIMITE", L(Art::None)},
    {"object191", L(Art::None)},
    {kFlashHidden, L(Art::None)},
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
    {kFlashVisible, L(Art::Flash, 0xFFFFFF)},
    {"object313", L(Art::Logo, 0x5CE1FF, 0xFF5CE1, 0, 0, name::kCube)},

    // End screen: the practice ribbon (each level's is made from its row)
    // and the star burst.
    {"BANNER_PRACTICA", L(Art::Banner, 0x3DDC84, 0, 0, 0, "PRACTICE COMPLETE")},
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
    {name::kBackToMenu, L(Art::Button, kOrangeA, kOrangeB, 0, IHome, "MENU")},
    {"OM_TWITER", L(Art::Button, 0x6FD0FF, 0x1E8FD6, 0, ILink, "NEWS")},
    {"OM_FACEBOOK", L(Art::Button, 0x6F8FFF, 0x2A4FC0, 0, ILink, "PAGE")},
    {"object307", L(Art::Button, kRedA, kRedB, 0, IVideo, "VIDEOS")},
    {"OM_MORE_GAMES", L(Art::Button, kGoldA, kGoldB, 0, IStar, "MORE GAMES")},
    {name::kCreditLink, L(Art::Button, 0x6F8FFF, 0x2A4FC0, 0, IPerson, "ARTIST")},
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

    // Level-select tiles (each level's enter and click tiles, open or
    // locked, are made from its row).
    {"NIVEL_1_NO_LISTO", L(Art::Tile, 0, 0, 0, 6, "DONE")},
    {"sprite289", L(Art::Tile, 0, 0, 0, 7, "GO!")},
    {"sprite307", L(Art::Tile, 0, 0, 0, 8, "LOCKED")},
    {"sprite240", L(Art::Tile, 0, 0, 0, 9, "...")},

    // Menu screens: the title, the select pages' heading (their difficulty
    // ribbons are made from the levels' grades), the coin icon beside a
    // counter, and the text panels.
    {"TITULO_JUEGO", L(Art::Logo, 0x5CE1FF, 0xFF5CE1, 0, 0, name::kCube)},
    {"TITULO_SELECCION", L(Art::Banner, 0x4FB2FF, 0, 0, 0, "SELECT A LEVEL")},
    {"ICONO_MONEDAS", L(Art::Coin, kGoldA, kGoldB, 0, 4, nullptr)},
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
    {name::kFinalCoin2, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+2")},
    {name::kFinalCoin1, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+1")},
    {name::kFinalCoin5, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+5")},
    {name::kFinalCoin10, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+10")},
    {name::kFinalCoin15, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+15")},
    {name::kFinalCoin20, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+20")},
    {name::kFinalCoin30, L(Art::Coin, kGoldA, kGoldB, 0, 0, "+30")},
    {"MONEDA_GRATIS_DE_JUEGO", L(Art::Coin, kGoldA, kGoldB, 0, 1, "FREE")},
    {"object390", L(Art::Coin, kGoldA, kGoldB, 0, 2, "+2")},
    {name::kCoinCounter, L(Art::Coin, kGoldA, kGoldB, 0, 4, nullptr)},
    {"ANIMACION_X2", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+2")},
    // The spent free coin (the shop's buttons are made from its price table).
    {"MONEDA_GRATIS_USADA", L(Art::Coin, kGoldA, kGoldB, 0, 3, nullptr)},
};

constexpr gfx::LookRow kPatterns[] = {
    // Placeholders and music players first: nothing to draw.
    {"*INVISIBLE*", L(Art::None)},
    {"*INIVISBLE*", L(Art::None)},
    {"CANCION_*", L(Art::None)},
    {"*_SONG*", L(Art::None)},
    // Trails and sparks.
    {"*TRAIL*", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"RASTRO*", L(Art::Trail, 0xFFFFFF, 0, 0, 1)},
    {"PARTICULA*", L(Art::Trail, 0xFFF0B0, 0, 0, 2)},
    // Buttons, coins and banners (each level's own are made from its row).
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
    {"TELEP*", L(Art::Portal, kTelep, 0, 0, 1, name::kTeleportTwin)},
    {"*RESPLANDOR*", L(Art::Flash, 0xFFFFFF)},
    {"ANIMACION*", L(Art::CoinFx, 0xFFE066, 0, 0, 0, "+#")},
};

constexpr Look kFallback = L(Art::Crate, 0x5A6788, 0x9AA6C8, 0x1C2236);

// A form-change portal glows in the colour of the form it makes and shows
// that form in it, as its row in the portal table says. A wave shows rising,
// in the sprite of its rising state; every other form in its own.
struct Shown {
    const char* form;
    const char* sprite;
};
constexpr Shown kRisingWaves[] = {
    {name::kWave, "S_PLAYER_05"}, {name::kSteepWave, "sprite118"}, {name::kSteepestWave, "sprite264"}};

const Look* exact_row(std::string_view name) {
    for (const gfx::LookRow& r : kExact)
        if (name == r.name) return &r.look;
    return nullptr;
}

// A portal-like gate in `form`'s colour with `shown` in it; p: 1 compact.
Look gate(const char* form, const char* shown, int p) {
    const Look* look = exact_row(form);
    return L(Art::Portal, look ? look->c1 : 0xFFFFFF, 0, 0, p, shown);
}

Look portal_look(const PortalRule& p) {
    const char* shown = p.target;
    for (const Shown& s : kRisingWaves)
        if (std::string_view(s.form) == p.target) shown = s.sprite;
    return gate(p.target, shown, 0);
}

// A teleport exit is a compact gate that shows the form it becomes, as that
// form will first appear.
Look exit_look(const TeleportExit& e) { return gate(e.becomes, e.becomes, 1); }

// The settings screen's controls panel: a title, then a line a control, its
// keys left of the '|' and what they do right of it.
std::string controls_panel() {
    std::string text = "CONTROLS";
    for (const Control& c : kControls) text += std::string("\n") + c.panel_keys + "|" + c.panel_action;
    return text;
}

// Each level's end-screen ribbon, from cool to warm as the levels get
// harder: the colours spread over however many levels there are.
constexpr uint32_t kBannerRamp[] = {0x4FB2FF, 0x4FD8F2, 0x4FF2B0, 0x8AEA5B, 0xD6E04F,
                                    0xFFC847, 0xFF9A3D, 0xFF6B4F, 0xFF4F8A, 0xC84FFF};

uint32_t banner_colour(const Level& l) {
    constexpr int stops = static_cast<int>(std::size(kBannerRamp));
    const double at = kLevelCount > 1 ? double(l.number - 1) * (stops - 1) / (kLevelCount - 1) : 0;
    const int i = std::min(static_cast<int>(at), stops - 2);
    const double t = at - i;
    uint32_t c = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (kBannerRamp[i] >> shift) & 0xFF, b = (kBannerRamp[i + 1] >> shift) & 0xFF;
        c |= static_cast<uint32_t>(a + (b - a) * t + 0.5) << shift;
    }
    return c;
}

// A select page's difficulty ribbon, by the level's grade.
struct GradeLook {
    Grade grade;
    uint32_t colour;
    const char* words;
};
constexpr GradeLook kGrades[] = {{Grade::Easy, 0x1E9E46, "EASY"},
                                 {Grade::Normal, 0x1F7FD6, "NORMAL"},
                                 {Grade::Hard, 0xE2651B, "HARD"},
                                 {Grade::Harder, 0xC42035, "HARDER"},
                                 {Grade::Insane, 0x8A1FD1, "INSANE"}};

Look difficulty_ribbon(const Level& l) {
    for (const GradeLook& g : kGrades)
        if (g.grade == l.grade) return L(Art::Banner, g.colour, 0, 0, 0, g.words);
    return kFallback;
}

// A speed portal shows more chevrons the faster it goes (the table runs
// slowest first), each in its colour; a portal added past the last colour
// takes the last.
constexpr uint32_t kSpeedColours[] = {0xFFA53D, 0x3DCBFF, 0x3DFF7A, 0xFF3DD5, 0xFF3D3D};

Look speed_portal_look(size_t i) {
    return L(Art::SpeedPortal, kSpeedColours[std::min(i, std::size(kSpeedColours) - 1)], 0, 0, int(i) + 1);
}

// Each theme trigger in its theme's colour, in the themes' order.
constexpr uint32_t kThemeColours[kThemeCount] = {0x9B4DFF, 0x9A9AAA, 0x3DDC84, 0xFF4D4D,
                                                 0xFFD93D, 0xC89BFF, 0x3D8BFF, 0xFF7AC8};

// Each background changer in the colour of the image it shows, in the
// changers' order, the striped one with stripes on it; one added later is
// white until it has a colour here.
constexpr Look kChangerLooks[] = {
    L(Art::Trigger, 0xFF4D4D, 0, 0, 5), L(Art::Trigger, 0x9B4DFF, 0, 0, 5), L(Art::Trigger, 0xFF7AC8, 0, 0, 5),
    L(Art::Trigger, 0x3D8BFF, 0, 0, 5), L(Art::Trigger, 0x3DDC84, 0, 0, 5), L(Art::Trigger, 0x8A8A9A, 0, 0, 5),
    L(Art::Trigger, 0x5CE1FF, 0, 0, 6), L(Art::Trigger, 0x5CFFE1, 0, 0, 5),
};

Look changer_look(size_t i) {
    return i < std::size(kChangerLooks) ? kChangerLooks[i] : L(Art::Trigger, 0xFFFFFF, 0, 0, 5);
}

// A level's press/release and click tiles: p 0 and 2 open, 1 and 3 locked.
constexpr Look kEnterTile = L(Art::Tile, 0, 0, 0, 0, "#");
constexpr Look kLockedEnterTile = L(Art::Tile, 0, 0, 0, 1, "#");
constexpr Look kClickTile = L(Art::Tile, 0, 0, 0, 2, "LEVEL #");
constexpr Look kLockedClickTile = L(Art::Tile, 0, 0, 0, 3, "LEVEL #");
// The rest of a level's select page and its end: the tile that turns into
// the completion mark, the practice and video buttons, the back button to
// the page and the level-end column.
constexpr Look kNotDoneTile = L(Art::Tile, 0, 0, 0, 5, "#");
constexpr Look kPracticeTile = L(Art::Tile, 0, 0, 0, 4, "PRACTICE");
constexpr Look kVideoButton = L(Art::Button, kRedA, kRedB, 0, IVideo, "VIDEO");
constexpr Look kBackButton = L(Art::Button, kOrangeA, kOrangeB, 0, IBack, "BACK");
constexpr Look kLevelEnd = L(Art::Checkpoint, 0xFFFFFF, 0, 0, 1);

// What a shop button looks like, by what it sells: a level is purple with
// a lock; the rest as written here.
struct ItemLook {
    const char* item;
    uint32_t top, bottom;
    gfx::Icon icon;
};
constexpr ItemLook kItemLooks[] = {{"GOLD STAR", kGoldA, kGoldB, IStar}, {"CROWN", kRedA, kRedB, ITrophy}};

Look shop_button(const shop::Purchase& p, const char* label) {
    if (p.level != 0) return L(Art::Button, kPurpleA, kPurpleB, 0, ILock, label);
    for (const ItemLook& i : kItemLooks)
        if (std::string_view(i.item) == p.item) return L(Art::Button, i.top, i.bottom, 0, i.icon, label);
    return L(Art::Button, kBlueA, kBlueB, 0, IStar, label);
}

// A shop button names what it sells and the coins a purchase needs, and
// shows beside its coin what the purchase takes: "LEVEL 5, NEEDS 51" and 50.
// A player with 50 coins is told that they do not buy it, and one with 51
// sees the 50 that go.
std::string shop_label(const shop::Purchase& p) {
    return shop::item(p) + ", NEEDS " + std::to_string(shop::coins_needed(p)) + gfx::kPriceMark +
           std::to_string(p.price);
}

// The how-to-play panel; its line on the levels the shop sells names them
// from their rows.
std::string info_panel() {
    std::vector<int> sold;
    for (const Level& l : kLevels)
        if (l.locked()) sold.push_back(l.number);
    std::string text = "HOW TO PLAY\n"
                       "JUMP|up arrow, left click or touch\n"
                       "PORTALS|change your shape and your speed\n"
                       "PRACTICE|A saves a checkpoint, S goes back\n"
                       "COINS|finish levels, take coin cubes\n";
    if (sold.size() == 1) text += "LEVEL " + std::to_string(sold[0]) + "|open it with coins\n";
    if (sold.size() > 1) {
        text += "LEVELS ";
        for (size_t i = 0; i < sold.size(); ++i)
            text += (i == 0 ? "" : i + 1 == sold.size() ? " AND " : ", ") + std::to_string(sold[i]);
        text += "|open them with coins\n";
    }
    return text + "LEAVE A LEVEL|Esc or Backspace";
}

// The written rows and the rows made from the game's own tables, built once.
struct Built {
    std::string controls = controls_panel();
    std::string info = info_panel();
    std::deque<std::string> words;  // the labels made here; a deque keeps them where they are
    std::vector<gfx::LookRow> exact;
    gfx::LookTable table;

    const char* keep(std::string s) { return words.emplace_back(std::move(s)).c_str(); }

    Built() {
        exact.assign(std::begin(kExact), std::end(kExact));
        for (const PortalRule& p : portal_rules()) exact.push_back({p.portal, portal_look(p)});
        for (const TeleportExit& e : teleport_exits()) exact.push_back({e.exit, exit_look(e)});
        exact.push_back({"CC_CONTROLES", L(Art::Panel, 0x1F5FD6, 0, 0, 0, controls.c_str())});
        exact.push_back({"PANEL_INFO", L(Art::Panel, 0x1F5FD6, 0, 0, 0, info.c_str())});
        exact.push_back({name::kBackToMenu, kBackButton});
        for (size_t i = 0; i < std::size(kSpeedPortals); ++i)
            exact.push_back({kSpeedPortals[i].name, speed_portal_look(i)});
        for (size_t i = 0; i < std::size(kChangers); ++i) exact.push_back({kChangers[i].name, changer_look(i)});
        for (const Rotator& r : kRotators) exact.push_back({r.name, L(Art::Trigger, 0xFFFFFF, 0, 0, 8)});
        for (int t = 0; t < kThemeCount; ++t)
            exact.push_back({theme_trigger(t), L(Art::Trigger, kThemeColours[t], 0, 0, 7)});
        for (const Level& l : kLevels) {
            const char* done = keep("LEVEL " + std::to_string(l.number) + " COMPLETE");
            exact.push_back({l.end.banner, L(Art::Banner, banner_colour(l), 0, 0, 0, done)});
            exact.push_back({l.tiles.difficulty, difficulty_ribbon(l)});
            exact.push_back({l.tiles.enter, l.locked() ? kLockedEnterTile : kEnterTile});
            exact.push_back({l.tiles.click, l.locked() ? kLockedClickTile : kClickTile});
            exact.push_back({l.tiles.done, kNotDoneTile});
            exact.push_back({l.tiles.practice, kPracticeTile});
            exact.push_back({l.tiles.video, kVideoButton});
            exact.push_back({l.end.back, kBackButton});
            exact.push_back({l.end.object, kLevelEnd});
            if (l.locked()) {
                exact.push_back({l.lock.enter_open, kEnterTile});
                exact.push_back({l.lock.click_open, kClickTile});
            }
        }
        for (const shop::Purchase& p : shop::kPurchases) {
            exact.push_back({p.button, shop_button(p, keep(shop_label(p)))});
            exact.push_back({p.bought, L(Art::Button, kGreyA, kGreyB, 0, ICheck, keep(shop::item(p)))});
        }
        table = {exact, kPatterns, kFallback};
    }
    Built(const Built&) = delete;
    Built& operator=(const Built&) = delete;
};

} // namespace

const gfx::LookTable& looks() {
    static const Built built;
    return built.table;
}

} // namespace game
