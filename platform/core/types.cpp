/*
 * Turns keys and mouse buttons into their text names and back, and converts hue, saturation and
 * value into a packed colour. The two name tables are indexed by enum value and serve both
 * directions, so their order must follow Key and Button.
 */
#include "platform/core/types.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {
// A new Key needs its name here: a missing one still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "up", "down", "left", "right", "enter", "escape", "backspace", "control", "delete", "a", "s"};
constexpr std::array<std::string_view, kButtonCount> kButtonNames{"mouse_left", "mouse_middle",
                                                                  "mouse_right"};
} // namespace

std::string_view key_name(Key k) { return kKeyNames[static_cast<size_t>(k)]; }
std::string_view button_name(Button b) { return kButtonNames[static_cast<size_t>(b)]; }

bool parse_input_name(std::string_view s, bool& is_button, int& index) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == s) {
            is_button = false;
            index = static_cast<int>(i);
            return true;
        }
    }
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == s) {
            is_button = true;
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// A negative hue counts as 0 and one from 256 up wraps round, while saturation and value are
// clamped. Hue 85 at full saturation and value is 120 degrees, so hp is 2, c is 1 and x is 0: pure
// green.
int32_t hsv_colour(double h, double s, double v) {
    // Designers give hue, saturation and value on 0..255.
    double hh = std::fmod(std::max(0.0, h), 256.0) / 255.0 * 360.0;
    double ss = std::clamp(s, 0.0, 255.0) / 255.0;
    double vv = std::clamp(v, 0.0, 255.0) / 255.0;
    double c = vv * ss;
    double hp = hh / 60.0;
    double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    double m = vv - c;
    auto to8 = [&](double f) { return static_cast<int>(std::lround((f + m) * 255.0)); };
    return make_colour(to8(r), to8(g), to8(b));
}

} // namespace eng
