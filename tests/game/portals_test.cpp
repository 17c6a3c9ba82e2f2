// Form-change portals: every portal against every trigger form (and the forms
// that fire no trigger), both styles, the exceptions of the gravity, hold and
// eyes portals, and what the change keeps.
#include "tests/game/flying_room.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using eng::TypeId;
using test::place;
using test::room;
namespace form = game::form;

struct PortalCase {
    const char* portal;
    const char* target;
    bool self_changing;
    const char* passes = nullptr;        // a second form it ignores
    const char* balls_become = nullptr;  // what the gravity balls become instead
    // Self-changing: the new form's motion once its frame is over. The waves
    // replace the portal's scroll with their own vertical motion in the end
    // step of the frame of the change; the eyes form keeps the scroll.
    double made_hspeed = 0, made_vspeed = 0;
};
void PrintTo(const PortalCase& c, std::ostream* os) { *os << c.portal; }

const PortalCase kCases[] = {
    {"C_NORMAL", "NORMAL", false},
    {"C_ANTINORMAL", "ANTI_NORMAL", false},
    {"C_NORMAL_PEQUE", "ROBOT_VERSION_3", false},
    {"C_ANTINORMAL_PEQUE", "object289", false},
    {"C_UFO_NORMAL", "object48", false},
    {"C_UFO_ANTINORMAL", "nave_locasss", false},
    {"C_UFO_PEQUE", "object290", false},
    {"C_UFO_ANTIPEQUE", "object300", false},
    {"O_FLECHITA", "object25", true, nullptr, nullptr, 0, 13},
    {"O_ANTIFLECHA", "object228", true, nullptr, nullptr, 0, -10},
    {"object170", "object168", true, nullptr, nullptr, 0, 30},
    {"object184", "object291", true, nullptr, nullptr, 0, 60},
    {"O_BOLA_GRAVITY", "GRAVITY_READY_1", false, "GRAVITY_READY_2"},
    {"object185", "object295", false, "object292", "object292"},
    {"object149", "object148", false, "object294"},
    {"object186", "object297", false},
    {"NAVE_NORMAL", "object298", false},
    {"NAVE_ALREVES_XD", "object299", false},
    {"C_EYES", "eyes_0001", true, nullptr, nullptr, -game::kScrollSpeed, 0},
};

using test::name_of;

// The form at (320, 300); the portal placed so that after the first frame's
// scroll it stands at (320, 250), its 192 pixels reaching past the form.
constexpr double kFormX = 320, kFormY = 300;
constexpr double kPortalX = 320, kPortalY = 250;

std::string pair_room(const std::string& f, const char* portal) {
    return room(place(f, kFormX, kFormY) + (portal ? place(portal, kPortalX + game::kScrollSpeed, kPortalY) : ""));
}

eng::Id only_id(test::Sim& sim, const std::string& type) {
    const eng::Instance* in = sim.one(type.c_str());
    return in ? in->id() : eng::kNoId;
}

class Portal : public testing::TestWithParam<PortalCase> {};

// One frame of the portal against one form: the form is answered exactly
// when it is a trigger form other than the target (and the exception).
TEST_P(Portal, AnswersItsPartnersInItsStyle) {
    const PortalCase& c = GetParam();
    const std::vector<std::string> forms = flying::all_forms();
    // The sweep covers every form once: none both fires triggers and fires none.
    ASSERT_FALSE(game::trigger_forms().empty());
    ASSERT_EQ(std::set<std::string>(forms.begin(), forms.end()).size(), forms.size());

    std::string unchecked;
    for (const std::string& f : forms) {
        SCOPED_TRACE(f);
        // Forms of sections whose types are not in the game yet (the
        // registry check reports those) are checked once they are.
        if (!flying::defined(f)) {
            unchecked += " " + f;
            continue;
        }
        const bool trigger = !flying::never_partner(f);
        const bool partner = trigger && f != c.target && !(c.passes && f == c.passes);
        const bool ball = f == "GRAVITY_READY_1" || f == "GRAVITY_READY_2";
        const std::string target = c.balls_become && ball ? c.balls_become : c.target;

        test::Sim sim(pair_room(f, c.portal));
        const eng::Id form_id = only_id(sim, f);
        const eng::Id portal_id = only_id(sim, c.portal);
        ASSERT_TRUE(form_id.valid() && portal_id.valid());
        sim.frame();
        const eng::Instance* fi = sim.w->get(form_id);
        const eng::Instance* pi = sim.w->get(portal_id);

        EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
        if (!partner) {
            // Passed through: both as they were, the portal scrolling on.
            ASSERT_NE(fi, nullptr);
            ASSERT_NE(pi, nullptr);
            EXPECT_EQ(name_of(fi->type()), f);
            EXPECT_EQ(name_of(pi->type()), c.portal);
            EXPECT_DOUBLE_EQ(pi->x(), kPortalX);
            EXPECT_DOUBLE_EQ(pi->hspeed(), -game::kScrollSpeed);
            continue;
        }
        if (c.self_changing) {
            // The form goes; the portal becomes the target where it stood.
            EXPECT_EQ(fi, nullptr);
            ASSERT_NE(pi, nullptr);
            EXPECT_EQ(name_of(pi->type()), target);
            EXPECT_DOUBLE_EQ(pi->x(), kPortalX);
            EXPECT_DOUBLE_EQ(pi->y(), kPortalY);
            EXPECT_EQ(sim.count(f.c_str()), 0);
            EXPECT_DOUBLE_EQ(pi->hspeed(), c.made_hspeed);
            EXPECT_DOUBLE_EQ(pi->vspeed(), c.made_vspeed);
            EXPECT_DOUBLE_EQ(pi->gravity(), 0);
        } else {
            // The portal goes; the form becomes the target where it is, with
            // the position and motion it had without the portal (the motion
            // only where no end step of either type has set it since).
            EXPECT_EQ(pi, nullptr);
            EXPECT_EQ(sim.count(c.portal), 0);
            ASSERT_NE(fi, nullptr);
            EXPECT_EQ(name_of(fi->type()), target);
            test::Sim control(pair_room(f, nullptr));
            control.frame();
            const eng::Instance* ci = control.w->get(only_id(control, f));
            ASSERT_NE(ci, nullptr);
            EXPECT_DOUBLE_EQ(fi->x(), ci->x());
            EXPECT_DOUBLE_EQ(fi->y(), ci->y());
            auto end_step = [](const std::string& t) {
                return game::registry().def(game::T(t.c_str())).handler(eng::Ev::EndStep) != nullptr;
            };
            // A ship takes its released gravity in the end step of the frame
            // of the change.
            if (target == "object298" || target == "object299") {
                EXPECT_DOUBLE_EQ(fi->gravity(), 1);
                EXPECT_DOUBLE_EQ(fi->gravity_direction(), target == "object298" ? 270 : 90);
            }
            if (end_step(f) || end_step(target)) continue;
            EXPECT_DOUBLE_EQ(fi->hspeed(), ci->hspeed());
            EXPECT_DOUBLE_EQ(fi->vspeed(), ci->vspeed());
            EXPECT_DOUBLE_EQ(fi->gravity(), ci->gravity());
            EXPECT_DOUBLE_EQ(fi->gravity_direction(), ci->gravity_direction());
        }
    }
    if (!unchecked.empty()) std::cout << "  not defined, not checked:" << unchecked << "\n";
}

INSTANTIATE_TEST_SUITE_P(Table, Portal, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PortalCase>& i) { return std::string(i.param.portal); });

// A player-changing portal keeps the avatar's motion as it is: an eyes form
// moving up at 25 (no gravity, no step of its own) is a cube moving up at 25.
TEST(PortalChange, PlayerChangingKeepsTheMotion) {
    test::Sim sim(pair_room("eyes_0001", "C_NORMAL"));
    sim.one("eyes_0001")->set_vspeed(-25);
    sim.frame();
    const eng::Instance* cube = sim.one("NORMAL");
    ASSERT_NE(cube, nullptr);
    EXPECT_DOUBLE_EQ(cube->vspeed(), -25);
    EXPECT_DOUBLE_EQ(cube->y(), kFormY - 25);
}

// The ship's end step runs in the frame of the change: a mini cube falling at
// 47 pixels a frame is a ship with vertical speed 20 and its own gravity.
TEST(PortalChange, ShipMadeFromAFallingFormIsCappedInThatFrame) {
    for (const auto& [portal, ship, gravity_direction] :
         {std::tuple{"NAVE_NORMAL", "object298", 270.0}, std::tuple{"NAVE_ALREVES_XD", "object299", 90.0}}) {
        SCOPED_TRACE(portal);
        test::Sim sim(pair_room("ROBOT_VERSION_3", portal));
        sim.one("ROBOT_VERSION_3")->set_vspeed(40);
        sim.frame();
        const eng::Instance* s = sim.one(ship);
        ASSERT_NE(s, nullptr);
        EXPECT_DOUBLE_EQ(s->y(), kFormY + 47);  // the mini cube's own move
        EXPECT_DOUBLE_EQ(s->vspeed(), 20);
        EXPECT_DOUBLE_EQ(s->gravity(), 1);
        EXPECT_DOUBLE_EQ(s->gravity_direction(), gravity_direction);
    }
}

// A NORMAL made by a portal runs no create handler: no advert request.
TEST(PortalChange, CubeMadeByAPortalAsksForNoAdvert) {
    test::Sim sim(pair_room("ANTI_NORMAL", "C_NORMAL"));
    sim.frame();
    ASSERT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.svc.adverts_loaded, 0);
    EXPECT_DOUBLE_EQ(sim.w->globals.get("interLoading"), 0);
}

// A self-changing portal's form keeps the portal's motion: the scroll speed
// of the moment (the waves replace theirs in the same frame's end step).
TEST(PortalChange, SelfChangingKeepsThePortalsScrollMotion) {
    test::Sim sim(pair_room("NORMAL", "C_EYES"));
    game::set_scroll_motion(*sim.w, 180, 22);
    sim.frame();
    const eng::Instance* eyes = sim.one("eyes_0001");
    ASSERT_NE(eyes, nullptr);
    EXPECT_DOUBLE_EQ(eyes->x(), kPortalX + game::kScrollSpeed - 22);
    EXPECT_DOUBLE_EQ(eyes->hspeed(), -22);
    EXPECT_DOUBLE_EQ(eyes->vspeed(), 0);
    EXPECT_DOUBLE_EQ(eyes->gravity(), 0);
}

// Two partners on one portal in one frame: it acts on one of them only.
TEST(PortalChange, TwoPartnersAtOnce) {
    {
        test::Sim sim(room(place("ANTI_NORMAL", 320, 300) + place("ANTI_NORMAL", 320, 380) +
                           place("C_NORMAL", kPortalX + game::kScrollSpeed, kPortalY)));
        sim.frame();
        EXPECT_EQ(sim.count("C_NORMAL"), 0);
        EXPECT_EQ(sim.count("NORMAL"), 1);
        EXPECT_EQ(sim.count("ANTI_NORMAL"), 1);
    }
    {
        test::Sim sim(room(place("NORMAL", 320, 300) + place("ANTI_NORMAL", 320, 380) +
                           place("O_FLECHITA", kPortalX + game::kScrollSpeed, kPortalY)));
        sim.frame();
        EXPECT_EQ(sim.count("O_FLECHITA"), 0);
        EXPECT_EQ(sim.count("object25"), 1);
        EXPECT_EQ(sim.count("NORMAL") + sim.count("ANTI_NORMAL"), 1);
    }
}

// Two portals at one spot, both reached in one frame: the form a
// self-changing portal has just made (still moving left with the portal's
// scroll, before any end step of its own) is changed again by a
// player-changing portal. Whatever it becomes, it stands still sideways.
TEST(PortalChange, AFormMadeTwiceInOneFrameHasNoSidewaysMotion) {
    for (const PortalCase& first : kCases) {
        if (!first.self_changing) continue;
        for (const PortalCase& second : kCases) {
            if (second.self_changing) continue;
            SCOPED_TRACE(std::string(first.portal) + " then " + second.portal);
            test::Sim sim(room(place(first.portal, 340, 250) + place(second.portal, 330, 250) + place("NORMAL", 320, 250)));
            sim.frame();
            ASSERT_EQ(sim.count(first.portal) + sim.count(second.portal), 0);
            const eng::Instance* made = sim.one(second.target);
            ASSERT_NE(made, nullptr);
            EXPECT_DOUBLE_EQ(made->hspeed(), 0);
            const double x = made->x();
            sim.frames(5);
            made = sim.one(second.target);
            ASSERT_NE(made, nullptr);
            EXPECT_DOUBLE_EQ(made->x(), x);
        }
    }
}

// A portal that a form passes stays a portal: it answers the next partner.
TEST(PortalChange, PassedPortalAnswersALaterPartner) {
    test::Sim sim(room(place("object294", 320, 300) + place("object149", kPortalX + game::kScrollSpeed, kPortalY) +
                       place("ANTI_NORMAL", 200, 300)));
    sim.frame();
    EXPECT_EQ(sim.count("object149"), 1);
    EXPECT_EQ(sim.count("object294"), 1);
    sim.frames(12);
    EXPECT_EQ(sim.count("object149"), 0);
    EXPECT_EQ(sim.count("ANTI_NORMAL"), 0);
    EXPECT_EQ(sim.count("object148"), 1);
}

} // namespace
