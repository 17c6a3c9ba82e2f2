// How a sprite looks: a drawing recipe and its colours, and the reading of a
// table from sprite names (or name patterns) to looks. The game keeps its own
// table (objects/looks.cpp) and hands it over before anything is painted. The
// sprite's size and frame count come from the registry's sprite sheets; a
// look only says what to paint in that box.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gfx {

// Drawing recipes. Each one is painted by art_*.cpp at the sprite's size.
enum class Art : uint8_t {
    None,         // helpers and placeholders: nothing to see
    Crate,        // neutral fallback for anything unknown
    Block,        // ground: p = sides with a rim (1 top, 2 right, 4 bottom, 8 left) | pattern << 4
    Spike,        // p = count | 8 hanging | 16 dark | 32 jagged; f = height share
    SpikyBall,    // nebula: fuzzy spiked ball
    Saw,          // spinning blade
    Goo,          // black blood pool
    Pacman,       // p: 0 facing left, 1 dark, 2 knocked off (facing right)
    Ghost,
    Pellet,       // pacman shot
    Square,       // knocking square
    Cube,         // p: 1 upside-down, 2 hanging (c2 = ring), 4 mini
    Saucer,       // p: 1 upside-down, 4 mini
    Wave,         // p: 1 heading down, 2 steep, 4 steepest
    Ship,         // p: 1 upside-down
    Ball,         // p: 1 pulled up, 2 switcher
    Hold,         // p: 1 pulled up, 2 moving (held state)
    Eyes,         // p: 0 ahead, 1 up, 2 down
    Teleport,     // p: 1 the hidden twin
    Portal,       // label = sprite of the target form (icon); p: 1 compact exit
    SpeedPortal,  // p = chevrons
    Orb,          // p: 0 plain (the blend colours it), 1 hang orb, 2 used
    Pad,          // p: 0 jump, 1 strong, 2 reverse
    Trigger,      // level trigger marker; p = icon
    Checkpoint,   // p: 0 automatic checkpoint, 1 finish line, 2 practice flag
    CoinCube,
    Heart, Star, Arrow, Light, Flame, Dot,
    Shape,        // decoration: p = 0 pentagon, 1 triangle, 2 squares, 3 diamond, 4 blocks
    Note,         // guitar note
    Lane,         // guitar lane: p: 1 pressed
    Trail,        // p: 0 square, 1 round, 2 spark
    Button,       // menu button: label, p = icon | kIdleTab | kFlat
    PageArrow,    // p: 0 right, 1 left
    EyesButton,   // p: 0 up, 1 down
    Tile,         // level-select tile: p = kind
    Coin,         // coin button: label; p: 1 free, 2 restart, 3 spent
    CoinFx,       // "+N" rising
    Panel,        // settings panel: label = title \n lines
    Banner,       // level-end banner: label
    Decor,        // level-end decoration
    Flash,        // screen flash, fading over its frames
    Logo,         // animated title picture: label = the sprite that bounces in it
};

// Button icons (the low bits of p of Art::Button).
enum Icon {
    INone, IPlay, IGear, IInfo, IExit, IBack, ILink, IVideo, ICoin, ILock, IHeart, IBubble, IHome,
    IStar, IWindow, IFull, IReset, IKeys, IPerson, ITrophy, IUp, IDown, IRight, ILeft, ICheck
};

// Button flags, above the icon number.
constexpr int kIconMask = 63;
constexpr int kIdleTab = 64;   // a tab not chosen: dimmer, sunk, still clickable
constexpr int kFlat = 128;     // a plate that shows a state; no bevel, not a button

struct Look {
    Art art = Art::Crate;
    uint32_t c1 = 0xFFFFFF, c2 = 0x000000, c3 = 0x000000;  // 0xRRGGBB
    int p = 0;
    const char* label = nullptr;   // '#' stands for the level number in the name
    float f = 1.0f;
};

// A button label whose price a button shows apart, beside a coin: the
// label, then kPriceMark, then the price.
inline constexpr const char* kPriceMark = "  ";

// One row of a look table: a sprite name (or a name pattern) and its look.
struct LookRow {
    const char* name;
    Look look;
};
// Which sprite wears which look.
struct LookTable {
    std::span<const LookRow> exact;     // by the whole name
    std::span<const LookRow> patterns;  // tried in order when no exact row names the sprite
    Look fallback;                      // for a sprite that neither names
};

// The table that look_for reads from now on, for the painter and the
// renderer alike. It must outlive every painting; with none handed over,
// every sprite is a plain crate.
void use_looks(const LookTable& table);

// The look of a sprite by its name: an exact entry, else the first matching
// pattern, else the table's fallback.
const Look& look_for(std::string_view sprite_name);
// True when a look was found by exact name (not a pattern or the fallback).
bool has_exact_look(std::string_view sprite_name);

// '*' matches any run of characters, '?' one character.
bool glob_match(std::string_view pattern, std::string_view name);

// The label with '#' replaced by the first number in `name` (leading zeros
// dropped); "" for no label.
std::string expand_label(const char* label, std::string_view name);
// The first number in a name, or 0.
int number_in(std::string_view name);

}  // namespace gfx
