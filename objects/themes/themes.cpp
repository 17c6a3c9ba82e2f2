// Colour themes. While a trigger form overlaps a theme trigger, every
// instance of each type in the theme's palette takes the palette's blend
// colour at full opacity, wherever it is in the room. The trigger stays and
// fires again in every frame of the overlap; the colours stay on the
// instances after it has passed, except on the two types that repaint
// themselves in every step (the flying ghost and the jump orb), which show a
// theme only while it fires.
#include "objects/themes/themes.h"

#include "objects/common.h"

#include <utility>
#include <vector>

namespace game {
namespace {

struct Theme {
    const char* trigger;
    const char* passes;  // the one trigger form it ignores, if any
    const char* label;
};

// Column order of the palette table below.
constexpr Theme kThemes[kThemeCount] = {
    {"TEMA_MORADO", name::kSteepestWave, "purple theme"},  // the steepest wave goes through
    {"TEMA_NEGRO", nullptr, "black theme"},
    {"TEMA_VERDE", nullptr, "green theme"},
    {"TEMA_ROJISO", nullptr, "red theme"},
    {"TEMA_AMARILLO", nullptr, "yellow theme"},
    {"TEMA_LILA", nullptr, "lilac theme"},
    {"TEMA_AZUL", name::kAntiSaucer, "blue theme"},  // the upside-down saucer goes through
    {"TEMA_ROSA", nullptr, "pink theme"},
};

constexpr int32_t kNone = -1;  // the palette leaves the type as it is

// The store value for full opacity; the engine counts it as 1.
constexpr double kFullOpacity = 255;

struct Row {
    const char* type;
    int32_t colour[kThemeCount];
};

// clang-format off
constexpr Row kPalettes[] = {
    //                        purple    black     green     red       yellow    lilac     blue      pink
    {name::kFloor,            {16711808, 16777215, 65280,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kBigPlatform,      {16711808, 16777215, 65280,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kGhost,   {16744576, 8421504,  16711680, 10485760, 16744448, 8388863,  16776960, 16744703}},
    {name::kRedSaw,            {8388672,  255,      65280,    10485760, 65535,    16450767, 11556864, 16711935}},
    {name::kSpike,            {16711935, 8388672,  8847104,  8388863,  8404992,  255,      16776960, 255}},
    {name::kPurpleSaw,            {8388863,  64,       12615680, 128,      65535,    16450767, 11556864, 16450767}},
    {name::kBigHeart,         {65535,    8421504,  16744576, 255,      65535,    16744703, 16711808, 255}},
    {name::kFlames,           {16739510, 4194368,  16776960, 8421631,  16744703, 16711935, 16777088, 255}},
    {name::kPentagon,         {12615808, 4194368,  4227072,  8421631,  16744703, 16711808, 16777088, 16744703}},
    {name::kSceneryFloorEdge, {10485760, 16777215, 12615935, 128,      65535,    16450767, 10485760, 16711935}},
    {name::kSceneryBlocks,    {12615680, 2105376,  8453888,  8388863,  65535,    16744703, 255,      16711808}},
    {name::kStar,             {16711808, 65535,    65535,    255,      65535,    16450767, 65535,    65535}},
    {name::kSceneryFloorSide, {16711808, 2105376,  kNone,    128,      26214,    16711808, 8388608,  8388736}},
    {name::kInvisibleFloor,     {16744448, 8421504,  8453888,  8388863,  65535,    16450767, 16711808, 16744703}},
    {name::kCeilingLeftPiece, {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kCeilingPiece,         {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kCeilingRightPiece, {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kFloorPiece,          {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kFloorLeftPiece,   {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kFloorRightPiece,  {16711808, 16777215, 55552,    255,      65535,    16711808, 11556864, 16711935}},
    {name::kFloorSidesPiece,  {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kCeilingSidesPiece, {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kHorizontalPiece,  {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kVerticalPiece,    {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kLeftPiece,        {16711808, 16777215, 55552,    255,      65535,    16711808, 11556864, 16711935}},
    {name::kRightPiece,       {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kMiddlePiece,      {16711808, 16777215, 55552,    255,      65535,    16450767, 11556864, 16711935}},
    {name::kAllSidesPiece,    {16711808, 16777215, 55552,    255,      65535,    16711808, 11556864, 16711935}},
    {name::kOddSpike,          {16744448, 8404992,  255,      255,      8716287,  8388863,  16450767, 16711808}},
    {name::kSmallSpike,         {8404992,  255,      65535,    16711935, 255,      8404992,  16450767, 12615680}},
    {name::kGiantSpike,       {12615680, 8388672,  255,      128,      12615680, 12615680, 255,      255}},
    {name::kDarkPacman,        {16711808, 0,        4259584,  255,      65535,    16450767, 11556864, 16711935}},
    {name::kBigArrow,         {16776960, 16711680, 16384,    8388608,  16744576, 16711808, 16776960, 16711808}},
    {name::kSmallArrow,       {16744576, 16711680, 4227072,  8404992,  16744576, 16711808, 16776960, 16711808}},
    {name::kSquares,          {8388672,  8421504,  16777088, 255,      16744448, 16744703, 10485760, 16744703}},
    {name::kDiamond,          {8388672,  8421504,  16777088, 255,      16744448, 16744703, 10485760, 16744703}},
    {name::kFakeSpike,        {12615680, 255,      65535,    16711935, 65535,    12615680, 16450767, 16711808}},
    {name::kMediumPlatform,   {16711808, 16777215, 65280,    255,      65535,    16711808, 11556864, 16711935}},
    // Only the green theme touches the jump orb.
    {name::kJumpOrb,           {kNone,    kNone,    255,      kNone,    kNone,    kNone,    kNone,    kNone}},
};
// clang-format on

// A palette with its type names looked up: (type, colour) pairs.
using Palette = std::vector<std::pair<TypeId, int32_t>>;

// Nothing of the touching form is read or changed.
void apply_theme(World& w, Id, Id, const Palette& p) {
    for (const auto& row : p) {
        const int32_t colour = row.second;
        w.for_each(row.first, [colour](eng::Instance& in) {
            in.set_blend(colour);
            in.set_alpha(kFullOpacity);
        });
    }
}

} // namespace

std::vector<ThemeBlend> theme_palette(int theme) {
    std::vector<ThemeBlend> v;
    if (theme < 0 || theme >= kThemeCount) return v;
    for (const Row& r : kPalettes) {
        if (r.colour[theme] != kNone) v.push_back({r.type, r.colour[theme]});
    }
    return v;
}

const char* theme_trigger(int theme) {
    return theme >= 0 && theme < kThemeCount ? kThemes[theme].trigger : nullptr;
}

GAME_GROUPS(themes) {
    for (const Theme& th : kThemes) add_to_group(reg, group::kThemes, {{th.trigger, th.label}});
}

GAME_FAMILY(themes) {
    for (int i = 0; i < kThemeCount; ++i) {
        const Theme& th = kThemes[i];
        const TypeId t = reg.id(th.trigger);
        reg.define(th.trigger).visible = false;
        scroll_with_level(reg, t);
        Palette palette;
        for (const Row& r : kPalettes) {
            if (r.colour[i] != kNone) palette.push_back({reg.id(r.type), r.colour[i]});
        }
        const eng::Handler apply = eng::bind<&apply_theme>(reg.keep(std::move(palette)));
        const TypeId passes = th.passes ? reg.id(th.passes) : eng::kNoType;
        for (TypeId f : group_of(reg, group::kTriggerForms)) {
            if (f != passes) reg.on_collision(t, f, apply);
        }
    }
}

} // namespace game
