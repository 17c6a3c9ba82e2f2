// The colour themes' palettes, read by the art checks: which type takes
// which blend colour under each theme.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

constexpr int kThemeCount = 8;

struct ThemeBlend {
    const char* type;
    int32_t colour;   // the game's colour order: blue in the high byte
};

// Theme 0..7's (type, colour) pairs; empty for any other number.
std::vector<ThemeBlend> theme_palette(int theme);
// The trigger type that applies theme 0..7, nullptr for any other number.
const char* theme_trigger(int theme);

}  // namespace game
