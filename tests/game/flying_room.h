// Placing by the collision box and reading the moves of one form, for the
// tests of the forms that fly, fall and change.
#pragma once

#include "objects/common.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace flying {

// Forms that fire no trigger: hang states, side guitar lanes, hidden twin.
constexpr const char* kNeverPartners[] = {
    "PERSONAJE_NEW", "MINI_NORMAL__NEW", "ANTIPEROSNAJE_NEW", "MINI_ANTI_NORMAL_NEW",
    "object162",     "object163",        "object165",         "object167",
    "TELEP_INVISIBLOE",
};

inline bool never_partner(const std::string& f) {
    return std::find(std::begin(kNeverPartners), std::end(kNeverPartners), f) != std::end(kNeverPartners);
}

inline bool defined(const std::string& type) { return game::registry().def(game::T(type.c_str())).defined; }

// Every form a trigger may meet: the trigger forms, then the forms that
// fire nothing.
inline std::vector<std::string> all_forms() {
    std::vector<std::string> v = game::trigger_form_names();
    v.insert(v.end(), std::begin(kNeverPartners), std::end(kNeverPartners));
    return v;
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
    return test::place(type, cx - mx + (scrolls ? game::kScrollSpeed : 0), cy - my);
}

// Vertical displacement of the form that `find` returns in each of `n`
// frames, with `each(i)` run before every frame (to queue input). It stops
// early when the form is gone.
template <class Find, class F>
std::vector<double> moves_of(test::Sim& sim, Find&& find, int n, F&& each) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const eng::Instance* in = find();
        if (in == nullptr) break;
        const double before = in->y();
        each(i);
        sim.frame();
        in = find();
        if (in == nullptr) break;
        out.push_back(in->y() - before);
    }
    return out;
}
// The same for the one instance of `type`.
template <class F>
std::vector<double> moves(test::Sim& sim, const char* type, int n, F&& each) {
    return moves_of(sim, [&] { return sim.one(type); }, n, each);
}
inline std::vector<double> moves(test::Sim& sim, const char* type, int n) {
    return moves(sim, type, n, [](int) {});
}

// Where a form placed alone at (320, y) stands after its first frame.
inline double y_after_first_frame(const std::string& form, double y) {
    test::Sim sim(test::room(test::place(form, 320, y)));
    sim.frame();
    const eng::Instance* in = sim.one(form.c_str());
    return in ? in->y() : y;
}

// Every hazard kills `form`, placed in the air at (320, 300) with the hazard
// on the middle of its 60 px box, as expect_died() says: in the first frame,
// where it has fallen to in that frame.
inline void expect_every_hazard_kills(const std::string& form) {
    const double y = y_after_first_frame(form, 300);
    for (eng::TypeId hazard : game::group_of(game::registry(), game::group::kHazards)) {
        const std::string h = game::registry().name(hazard);
        SCOPED_TRACE(h);
        test::Sim sim(test::room(test::place(form, 320, 300) + centred(h, 350, 330)));
        sim.frame();
        test::expect_died(sim, form, 320, y);
    }
}

// The silent remover takes `form`, placed as above, and leaves no death.
inline void expect_silent_remover_takes(const std::string& form) {
    test::Sim sim(test::room(test::place(form, 320, 300) + centred(game::name::kSilentRemover, 350, 330)));
    sim.frame();
    EXPECT_EQ(sim.count(form.c_str()), 0);
    test::expect_no_death(sim);
}

} // namespace flying
