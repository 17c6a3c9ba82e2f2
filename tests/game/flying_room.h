// Small room-text helpers shared by the saucer, wave and ship tests.
#pragma once

#include "objects/common.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace flying {

inline std::string room(const std::string& body) { return "room T\nsize 1280 720\nbackground 0 0\n" + body; }

inline std::string place(const std::string& type, double x, double y) {
    return type + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A row of floor pieces with its top (or, read as a ceiling, its top edge) at
// y, wide enough to stay under x 320 for 100 frames of scrolling at 15.
inline std::string floor_row(int y, const char* piece = "O_PISO_01") {
    std::string s;
    for (int x = 0; x <= 1280 + 1600; x += 64) s += place(piece, x, y);
    return s;
}

// Middle of a type's collision box relative to its position (a 64 px cell's
// middle when it has no sprite).
inline std::pair<double, double> mask_centre(const std::string& type) {
    const eng::Registry& reg = game::registry();
    const eng::SpriteId m = reg.mask_of(game::T(type.c_str()));
    if (m == eng::kNoSprite) return {32, 32};
    const eng::SpriteDef& s = reg.sprite(m);
    return {(s.mask_left + s.mask_right) / 2 - s.xorigin, (s.mask_top + s.mask_bottom) / 2 - s.yorigin};
}

// Where to place `type` so that the middle of its collision box stands on
// (cx, cy) after the first frame (scroll-group types move 15 left in it).
inline std::string centred(const std::string& type, double cx, double cy) {
    const auto [mx, my] = mask_centre(type);
    const auto& group = game::scroll_group();
    const bool scrolls = std::find(group.begin(), group.end(), game::T(type.c_str())) != group.end();
    return place(type, cx - mx + (scrolls ? game::kScrollSpeed : 0), cy - my);
}

// Vertical displacement of the one instance of `type` in each of `n` frames,
// with `each` run before every frame (to queue input).
template <class F>
std::vector<double> moves(test::Sim& sim, const char* type, int n, F&& each) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const eng::Instance* in = sim.one(type);
        if (in == nullptr) break;
        const double before = in->y();
        each(i);
        sim.frame();
        in = sim.one(type);
        if (in == nullptr) break;
        out.push_back(in->y() - before);
    }
    return out;
}
inline std::vector<double> moves(test::Sim& sim, const char* type, int n) {
    return moves(sim, type, n, [](int) {});
}

} // namespace flying
