// The type names more than one family refers to, under readable aliases.
// Room files and saves use the names on the right; code uses the aliases.
// A name only one family uses stays in that family's file.
#pragma once

namespace game::name {

// Player forms ----------------------------------------------------------------
// Cubes: jump from the ground; the anti forms live upside down.
inline constexpr const char* kCube = "NORMAL";
inline constexpr const char* kAntiCube = "ANTI_NORMAL";
inline constexpr const char* kMiniCube = "ROBOT_VERSION_3";
inline constexpr const char* kMiniAntiCube = "object289";
// What the hang orb leaves of a cube, named after the cube a release makes.
inline constexpr const char* kHangToCube = "PERSONAJE_NEW";
inline constexpr const char* kHangToMiniCube = "MINI_NORMAL__NEW";
inline constexpr const char* kHangToAntiCube = "ANTIPEROSNAJE_NEW";
inline constexpr const char* kHangToMiniAntiCube = "MINI_ANTI_NORMAL_NEW";
// Saucers: every press pushes.
inline constexpr const char* kSaucer = "object48";
inline constexpr const char* kMiniSaucer = "object290";
inline constexpr const char* kAntiSaucer = "nave_locasss";
inline constexpr const char* kMiniAntiSaucer = "object300";
// Waves: straight up or down while held.
inline constexpr const char* kWave = "object25";
inline constexpr const char* kAntiWave = "object228";
inline constexpr const char* kSteepWave = "object168";
inline constexpr const char* kSteepestWave = "object291";
// Gravity balls and switchers: every press swaps the pull.
inline constexpr const char* kGravityBall = "GRAVITY_READY_1";
inline constexpr const char* kAntiGravityBall = "GRAVITY_READY_2";
inline constexpr const char* kDownSwitcher = "object295";
inline constexpr const char* kUpSwitcher = "object292";
// Hold forms and the held states they turn into.
inline constexpr const char* kHoldForm = "object148";
inline constexpr const char* kHoldFormHeld = "object294";
inline constexpr const char* kAntiHoldForm = "object297";
inline constexpr const char* kAntiHoldFormHeld = "object296";
// Ships.
inline constexpr const char* kShip = "object298";
inline constexpr const char* kAntiShip = "object299";
// Guitar lanes (idle and pressed) and the note.
inline constexpr const char* kLeftLane = "object162";
inline constexpr const char* kMiddleLane = "object164";
inline constexpr const char* kRightLane = "object163";
inline constexpr const char* kLeftLanePressed = "object165";
inline constexpr const char* kMiddleLanePressed = "object166";
inline constexpr const char* kRightLanePressed = "object167";
inline constexpr const char* kGuitarNote = "object159";
// Eyes: the one at rest or moving, and the one the eyes portal makes diving.
inline constexpr const char* kEyes = "eyes_0001";
inline constexpr const char* kDivingEyes = "object180";
// Teleport: the visible twin.
inline constexpr const char* kTeleportTwin = "TELEP";

// Level pieces ------------------------------------------------------------------
inline constexpr const char* kFloor = "O_PISO_01";
inline constexpr const char* kInvisibleFloor = "O_PISO_INVISIBLE";
inline constexpr const char* kCeilingPiece = "O_PON_ARRIBA";
inline constexpr const char* kFloorPiece = "O_PON_ABAJO";
// The other ground pieces the themes colour, named for the sides that show a
// rim, and two patterned platforms.
inline constexpr const char* kAllSidesPiece = "O_PON_TODO";
inline constexpr const char* kCeilingLeftPiece = "O_PON_ARRIBA_IZQ";
inline constexpr const char* kCeilingRightPiece = "O_PON_ARRIBA_DERECHA";
inline constexpr const char* kFloorLeftPiece = "O_PON_ABAJO_IZQ";
inline constexpr const char* kFloorRightPiece = "O_PON_ABAJO_DER";
inline constexpr const char* kFloorSidesPiece = "O_PON_IZQ_DER_ABA";
inline constexpr const char* kCeilingSidesPiece = "O_PON_IZQ_DER_ARRI";
inline constexpr const char* kHorizontalPiece = "O_PON_HOR";
inline constexpr const char* kVerticalPiece = "O_PON_VER";
inline constexpr const char* kLeftPiece = "O_PON_IZQ";
inline constexpr const char* kRightPiece = "O_PON_DER";
inline constexpr const char* kMiddlePiece = "O_PON_CENTRO";
inline constexpr const char* kBigPlatform = "O_PMG";
inline constexpr const char* kMediumPlatform = "O_PMM";
inline constexpr const char* kJumpPad = "O_SALTO_01";
inline constexpr const char* kStrongPad = "object197";
inline constexpr const char* kReversePad = "OSALTOBAJO_01";
inline constexpr const char* kJumpOrb = "O_DOBLE_01";
inline constexpr const char* kFlipOrb = "O_DOBLE_02";
inline constexpr const char* kFlipJumpOrb = "O_DOBLE_03";
inline constexpr const char* kHangOrb = "O_DOBLE_04";
inline constexpr const char* kHighJumpOrb = "O_DOBLE_05";
inline constexpr const char* kUsedOrb = "object187";

// Hazards -----------------------------------------------------------------------
inline constexpr const char* kOddSpike = "O_PICO_RARO";
inline constexpr const char* kGiantSpike = "O_PICO_GIGANTE";
inline constexpr const char* kSmallSpike = "O_PICO_PEQUE";
inline constexpr const char* kSpike = "O_PICO_02";
inline constexpr const char* kThinSpike = "O_PICO_05";
inline constexpr const char* kBlackBlood = "O_SANGRE_NEGRA";
inline constexpr const char* kDarkPacman = "O_DARK_PACMAN";
inline constexpr const char* kRedSaw = "object123";
inline constexpr const char* kPurpleSaw = "object188";
inline constexpr const char* kRedNebula = "O_NEBULUS_ROJO";
inline constexpr const char* kLilacNebula = "O_NEBULUS_LILA";
inline constexpr const char* kBlueNebula = "O_NEBULUS_AZUL";
inline constexpr const char* kGreenNebula = "O_NEBULUS_VERDE";
inline constexpr const char* kGhost = "PAFANTASMA_VOLADOR";
inline constexpr const char* kPacmanShot = "PACMAN_DISPARO";

// Scenery the themes colour ------------------------------------------------------
inline constexpr const char* kBigHeart = "CORAZON_GRANDE";
inline constexpr const char* kStar = "ESTRELLA";
inline constexpr const char* kBigArrow = "FLECHA_GRANDE";
inline constexpr const char* kSmallArrow = "FLECHA_PEQUE";
inline constexpr const char* kFlames = "LLAMAS_01";
inline constexpr const char* kPentagon = "PENTAGONO";
inline constexpr const char* kSquares = "WESIS_01";
inline constexpr const char* kDiamond = "WESIS_02";
inline constexpr const char* kSceneryBlocks = "BLOQUES";
inline constexpr const char* kSceneryFloorSide = "PISO_LADO";
inline constexpr const char* kSceneryFloorEdge = "PISO_ORILLA";
// A hanging spike that touches nothing.
inline constexpr const char* kFakeSpike = "PICO_TROLL";

// Walls, markers and removers ------------------------------------------------------
// The restart walls at a level room's left edge.
inline constexpr const char* kRestartWall = "reinicio";
inline constexpr const char* kPracticeWall = "REINCIO_D_EPRACVTICA";
inline constexpr const char* kReloadWall = "object238";
inline constexpr const char* kDeathMarker = "O_MUERTE_01";
// Felt, not seen: lanes go and forms vanish on it without dying.
inline constexpr const char* kSilentRemover = "death_sufle";
inline constexpr const char* kCubeTrail = "object285";
inline constexpr const char* kRisingWaveTrail = "RISING_WAVE_TRAIL";
inline constexpr const char* kFallingWaveTrail = "FALLING_WAVE_TRAIL";
// The advert object: parent of the normal cube, the death marker and the
// coin buttons.
inline constexpr const char* kAdvertParent = "OBJ_ANUNCIO";

// The end of a run ------------------------------------------------------------------
// The practice rooms' end; each level's own end is in its row of
// objects/levels.h.
inline constexpr const char* kPracticeEnd = "PRACTICAS";
// The end screen's back button to the main menu (each level's back button,
// to its select page, is in its row).
inline constexpr const char* kBackToMenu = "ATRAS_MENU_VISIBLE";
// The end screen's final-coin buttons, by what they pay.
inline constexpr const char* kFinalCoin1 = "MONEDA_FINAL_X1";
inline constexpr const char* kFinalCoin2 = "MONEDA_FINAL_NIVEL";
inline constexpr const char* kFinalCoin5 = "MONEDA_FINAL_X5";
inline constexpr const char* kFinalCoin10 = "MONEDA_FINAL_X10";
inline constexpr const char* kFinalCoin15 = "MONEDA_FINAL_X15";
inline constexpr const char* kFinalCoin20 = "MONEDA_FINAL_X20";
inline constexpr const char* kFinalCoin30 = "MONEDA_FINAL_X30";
// The coin counter and the +1 coin effect.
inline constexpr const char* kCoinCounter = "info_de_monedas";
inline constexpr const char* kPlusOne = "ANIMACION_X1";
// The credit link button, which the settings screen shows and hides.
inline constexpr const char* kCreditLink = "VISIBLE_PARA_AXU_WE_XD";

} // namespace game::name

// Named groups of types, each filled by the families that define its members
// (GAME_GROUPS) and complete before any family's handlers are registered.
namespace game::group {

// The solid pieces every form lands on (objects/level/ground.cpp).
inline constexpr const char* kGround = "ground";
// The types whose touch kills most forms: the plain hazards
// (objects/level/hazards.cpp) and those that move on their own
// (objects/level/moving_hazards.cpp).
inline constexpr const char* kHazards = "hazards";
// Every type that scrolls with the level; speed portals and the death marker
// set the motion of exactly these. Filled as scrollers are defined.
inline constexpr const char* kScroll = "scroll";
// The forms whose touch fires a level trigger: the player forms, the
// middle guitar lane idle and pressed, the two eyes forms and the visible
// teleport twin, each added by its own family.
inline constexpr const char* kTriggerForms = "trigger forms";

// What a level sets before the player, group by group, so that a tool tells
// a portal from a theme by asking the registry and not by reading names.
// The form-change portals (objects/level/portals.cpp).
inline constexpr const char* kPortals = "portals";
// The speed portals (objects/speed/speed_portals.cpp), and the flash trigger
// that looks like one and sets no speed (objects/speed/flash_trigger.cpp).
inline constexpr const char* kSpeedPortals = "speed portals";
inline constexpr const char* kFlashTriggers = "flash triggers";
// The colour themes, the background changers with the random colour, and the
// view rotators (objects/themes/).
inline constexpr const char* kThemes = "themes";
inline constexpr const char* kBackgroundChangers = "background changers";
inline constexpr const char* kRotators = "rotators";
// The orbs and the pads (objects/level/orbs.cpp, pads.cpp).
inline constexpr const char* kOrbs = "orbs";
inline constexpr const char* kPads = "pads";
// The starts and ends of the guitar and teleport sections, the teleport's
// exit switch and the eyes portal, which is a form-change portal as well.
inline constexpr const char* kSections = "section triggers";
// The coin cube and the automatic checkpoint (objects/level/coin_cube.cpp).
inline constexpr const char* kCoinCube = "coin cube";
inline constexpr const char* kCheckpoint = "checkpoint";

} // namespace game::group
