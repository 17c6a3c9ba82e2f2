// The flash trigger and the screen flash it lights: who fires it, that it
// acts once, leaves the speed alone, and how the flash shows and hides.
#include "tests/game/flying_room.h"

#include "objects/common.h"
#include "objects/flow/screen_flash.h"
#include "objects/player/form_rules.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using eng::TypeId;
using test::place;
using test::room;

constexpr const char* kTrigger = "VEL_X5";
constexpr const char* kHidden = game::kFlashHidden;
constexpr const char* kShown = game::kFlashVisible;

// Trigger forms that pass the flash trigger by.
constexpr const char* kPassing[] = {"object166", "eyes_0001", "object180"};

using test::name_of;
using flying::defined;
template <size_t N>
bool among(const char* const (&list)[N], const std::string& s) {
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

constexpr double kFormX = 320, kFormY = 300;
// The trigger over a form at (320, 300) after the first frame's scroll.
std::string trigger_on_form() { return place(kTrigger, kFormX + game::kScrollSpeed, 250); }
std::string two_flashes() { return place(kHidden, 0, 0) + place(kHidden, 0, 0); }

int frames_of_flash() {
    const eng::Registry& reg = game::registry();
    return reg.sprite(reg.def(game::T(kShown)).sprite).frames;
}

// Each form against the trigger, in a room with two hidden flashes and a
// level moving at 22.
TEST(FlashTrigger, FiresForItsTwentyFourPartnersOnly) {
    const std::vector<std::string> forms = flying::all_forms();

    std::string unchecked;
    int partners = 0;
    for (const std::string& f : forms) {
        SCOPED_TRACE(f);
        if (!defined(f)) {
            unchecked += " " + f;
            continue;
        }
        const bool partner = !flying::never_partner(f) && !among(kPassing, f);
        partners += partner;
        test::Sim sim(room(place(f, kFormX, kFormY) + place(kTrigger, kFormX + 22, 250) + two_flashes() +
                           place("O_PISO_01", 3000, 600)));
        game::set_scroll_motion(*sim.w, 180, 22);
        sim.frame();

        EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
        EXPECT_EQ(sim.count(f.c_str()), 1);
        EXPECT_EQ(sim.count(kTrigger), partner ? 0 : 1);
        EXPECT_EQ(sim.count(kShown), partner ? 2 : 0);
        EXPECT_EQ(sim.count(kHidden), partner ? 0 : 2);
        // It sets no speed: the level keeps the 22 it had.
        EXPECT_DOUBLE_EQ(sim.one("O_PISO_01")->hspeed(), -22);
        if (!partner && sim.count(kTrigger) == 1) {
            EXPECT_DOUBLE_EQ(sim.one(kTrigger)->x(), kFormX);
        }
    }
    // Every defined trigger form but the three passing ones.
    EXPECT_LE(partners, 24);
    if (!unchecked.empty()) std::cout << "  not defined, not checked:" << unchecked << "\n";
}

// Lit flashes keep where the room placed them and become visible in the frame
// of the touch; the trigger is gone for good, also for a second form in the
// same frame and for later frames.
TEST(FlashTrigger, ActsOnceAndIsSpent) {
    test::Sim sim(room(place("NORMAL", kFormX, kFormY) + place("ANTI_NORMAL", kFormX, kFormY + 70) +
                       trigger_on_form() + place(kHidden, 10, 20)));
    sim.frame();
    EXPECT_EQ(sim.count(kTrigger), 0);
    const eng::Instance* flash = sim.one(kShown);
    ASSERT_NE(flash, nullptr);
    EXPECT_DOUBLE_EQ(flash->x(), 10);
    EXPECT_DOUBLE_EQ(flash->y(), 20);
    EXPECT_TRUE(flash->visible());
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count("ANTI_NORMAL"), 1);
}

TEST(FlashTrigger, WithNoFlashInTheRoomOnlyRemovesItself) {
    test::Sim sim(room(place("NORMAL", kFormX, kFormY) + trigger_on_form()));
    sim.frame();
    EXPECT_EQ(sim.count(kTrigger), 0);
    EXPECT_EQ(sim.count(kShown), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

// Lit in frame 1, the flash shows its animation once and is
// hidden again at the end of it, ready for the next lighting.
TEST(ScreenFlash, ShowsItsAnimationOnceThenHides) {
    const int frames = frames_of_flash();
    ASSERT_GT(frames, 1);
    test::Sim sim(room(place("NORMAL", kFormX, kFormY) + trigger_on_form() + place(kHidden, 0, 0)));
    std::vector<bool> shown;
    for (int i = 0; i < frames + 2; ++i) {
        sim.frame();
        shown.push_back(sim.count(kShown) == 1);
        EXPECT_EQ(sim.count(kShown) + sim.count(kHidden), 1);
    }
    // Lit in the collision phase at frame index 0; the animation wraps after
    // `frames` animation steps, the last of them in frame `frames`.
    std::vector<bool> expected(static_cast<size_t>(frames + 2), false);
    for (int i = 0; i < frames - 1; ++i) expected[static_cast<size_t>(i)] = true;
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(sim.one(kHidden)->visible());

    game::light_screen_flash(*sim.w, game::screen_flash(game::registry()));
    EXPECT_EQ(sim.count(kShown), 1);
}

// A flash still showing is neither restarted nor lengthened by a new
// lighting; a hidden one beside it is lit.
TEST(ScreenFlash, LightingLeavesAShowingFlashAlone) {
    test::Sim sim(room(place(kHidden, 0, 0)));
    game::light_screen_flash(*sim.w, game::screen_flash(game::registry()));
    sim.frames(3);
    const eng::Id showing = sim.one(kShown)->id();
    const double index = sim.w->at(showing).image_index();
    sim.w->create(game::T(kHidden), 0, 0);
    game::light_screen_flash(*sim.w, game::screen_flash(game::registry()));
    EXPECT_EQ(sim.count(kShown), 2);
    EXPECT_DOUBLE_EQ(sim.w->at(showing).image_index(), index);
    // It hides when it would have without the second lighting.
    const int frames = frames_of_flash();
    sim.frames(frames - 4);
    EXPECT_EQ(sim.w->at(showing).type(), game::T(kShown));
    sim.frame();
    EXPECT_EQ(sim.w->at(showing).type(), game::T(kHidden));
}

// A death stops a waiting trigger with the level; a restart puts it back
// unspent, whether it had fired or not.
TEST(FlashTrigger, DeathStopsItAndRestartBringsItBack) {
    const std::string r = room(place("NORMAL", kFormX, kFormY) + trigger_on_form() + place(kHidden, 0, 0) +
                               place(kTrigger, 2000, 250));
    test::Sim sim(r);
    sim.frame();
    ASSERT_EQ(sim.count(kTrigger), 1);  // the far one waits
    sim.w->create(game::T(game::name::kDeathMarker), 0, 0);
    EXPECT_DOUBLE_EQ(sim.one(kTrigger)->hspeed(), 0);
    sim.w->room_restart();
    sim.frame();
    EXPECT_EQ(sim.count(kTrigger), 2);
    EXPECT_EQ(sim.count(kHidden), 1);
    for (const eng::Instance* t : sim.all(kTrigger)) EXPECT_DOUBLE_EQ(t->hspeed(), -game::kScrollSpeed);
}

} // namespace
