// Speed portals: every portal against every form, what the level, the other
// portals and the instances outside the scroll group do after a touch, and
// how a speed lives through deaths, restarts and loads.
#include "tests/game/flying_room.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::TypeId;
using test::place;
using test::room;

struct SpeedCase {
    const char* portal;
    double speed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.portal; }

const SpeedCase kSpeeds[] = {
    {"VEL_DESPACIO", 12}, {"VEL_NORMAL", 15}, {"VEL_X2", 22}, {"VEL_X3", 31}, {"VEL_X4", 41},
};

using test::name_of;
using flying::defined;
bool in_scroll_group(TypeId t) {
    const auto& g = game::scroll_group();
    return std::find(g.begin(), g.end(), t) != g.end();
}

constexpr double kFormX = 320, kFormY = 300;

// Every other member kind the level holds, far to the right of the form.
std::string far_members() {
    std::string s;
    double x = 2000;
    for (const SpeedCase& c : kSpeeds) s += place(c.portal, x += 100, 100);
    for (const char* m : {"VEL_X5", "O_PISO_01", "O_DOBLE_01", "CUBO", "O_PICO_RARO", "TEMA_MORADO"})
        s += place(m, x += 100, 100);
    return s;
}

// Outside the group: a used orb and a cube trail, given motions of their own.
constexpr double kOrbDir = 180, kOrbSpeed = 7, kTrailDir = 0, kTrailSpeed = 3;
std::string outsiders() { return place("object187", 2000, 400) + place("object285", 2000, 500); }
// The placed ones, known by id: the forms leave trails of their own.
struct Outsiders {
    eng::Id orb, trail;
};
Outsiders give_outsiders_motion(test::Sim& sim) {
    Outsiders o{sim.one("object187")->id(), sim.one("object285")->id()};
    sim.w->at(o.orb).set_motion(kOrbDir, kOrbSpeed);
    sim.w->at(o.trail).set_motion(kTrailDir, kTrailSpeed);
    return o;
}

void expect_outsiders_kept(test::Sim& sim, const Outsiders& o) {
    const eng::Instance* orb = sim.w->get(o.orb);
    const eng::Instance* trail = sim.w->get(o.trail);
    ASSERT_TRUE(orb && trail);
    EXPECT_DOUBLE_EQ(orb->hspeed(), -kOrbSpeed);
    EXPECT_DOUBLE_EQ(orb->vspeed(), 0);
    EXPECT_DOUBLE_EQ(trail->hspeed(), kTrailSpeed);
    EXPECT_DOUBLE_EQ(trail->vspeed(), 0);
}

// Every scroll-group instance in the room moves with (hspeed, vspeed).
void expect_group_moving(test::Sim& sim, double hspeed, double vspeed) {
    int members = 0;
    for (eng::Id id : sim.w->all_instances()) {
        const eng::Instance& in = sim.w->at(id);
        if (!in_scroll_group(in.type())) continue;
        ++members;
        SCOPED_TRACE(name_of(in.type()));
        EXPECT_DOUBLE_EQ(in.hspeed(), hspeed);
        EXPECT_DOUBLE_EQ(in.vspeed(), vspeed);
    }
    EXPECT_GT(members, 0);
}

class SpeedPortal : public testing::TestWithParam<SpeedCase> {};

// One frame of the portal against each form. Before it the level is made to
// drift up at 7, so that a touch shows in both direction and speed (and the
// normal portal's 15 differs from what was there).
TEST_P(SpeedPortal, EveryTriggerFormSetsTheWholeGroupAndNothingElse) {
    const SpeedCase& c = GetParam();
    constexpr double kDriftDir = 90, kDriftSpeed = 7;
    const std::vector<std::string> forms = flying::all_forms();

    std::string unchecked;
    for (const std::string& f : forms) {
        SCOPED_TRACE(f);
        if (!defined(f)) {
            unchecked += " " + f;
            continue;
        }
        const bool partner = !flying::never_partner(f);
        // After the drift the portal's box (64 x 192) stands over the form.
        const std::string body = place(f, kFormX, kFormY) + far_members() + outsiders();
        test::Sim sim(room(body + place(c.portal, kFormX, 250 + kDriftSpeed)));
        test::Sim control(room(body));
        const Outsiders outsiders = give_outsiders_motion(sim);
        give_outsiders_motion(control);
        for (test::Sim* s : {&sim, &control}) game::set_scroll_motion(*s->w, kDriftDir, kDriftSpeed);
        sim.frame();
        control.frame();

        EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
        EXPECT_EQ(sim.count(c.portal), 2);  // never removed
        if (partner) {
            expect_group_moving(sim, -c.speed, 0);
        } else {
            expect_group_moving(sim, 0, -kDriftSpeed);
        }
        expect_outsiders_kept(sim, outsiders);
        // The touching form is left as it would be without the portal.
        const eng::Instance* fi = sim.one(f.c_str());
        const eng::Instance* ci = control.one(f.c_str());
        ASSERT_TRUE(fi && ci);
        EXPECT_EQ(fi->type(), ci->type());
        EXPECT_DOUBLE_EQ(fi->x(), ci->x());
        EXPECT_DOUBLE_EQ(fi->y(), ci->y());
        EXPECT_DOUBLE_EQ(fi->hspeed(), ci->hspeed());
        EXPECT_DOUBLE_EQ(fi->vspeed(), ci->vspeed());
    }
    if (!unchecked.empty()) std::cout << "  not defined, not checked:" << unchecked << "\n";
}

// The speed replaces the one in force, whichever portal set it: a portal
// reached at any earlier speed gives its own, never a sum.
TEST_P(SpeedPortal, ReplacesEarlierSpeeds) {
    const SpeedCase& c = GetParam();
    for (double before : {0.0, 12.0, 15.0, 22.0, 31.0, 41.0}) {
        SCOPED_TRACE(before);
        test::Sim sim(room(place("NORMAL", kFormX, kFormY) + place(c.portal, kFormX + before, 250) +
                           place("O_PISO_01", 3000, 600)));
        game::set_scroll_motion(*sim.w, 180, before);
        sim.frame();
        expect_group_moving(sim, -c.speed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedPortal, testing::ValuesIn(kSpeeds),
                         [](const testing::TestParamInfo<SpeedCase>& i) { return std::string(i.param.portal); });

// A cube on the floor meets a triple portal and then a normal one. The level moves at the old speed in the frame of the first overlap and
// at the new one from the next frame; the two portals keep their distance.
TEST(SpeedPortals, TripleThenNormalFrameByFrame) {
    test::Sim sim(room(test::ground_row(576) + place("NORMAL", 320, 516) + place("VEL_X3", 500, 384) +
                       place("VEL_NORMAL", 900, 384) + place("LUZ_01", 3000, 100)));
    // Left edge of the triple portal 500 - 15 k: first under the cube (x < 380)
    // in frame 9. The normal portal stands 765 after frame 9 and is first under
    // the cube at 765 - 31 * 13 = 362, in frame 22.
    std::vector<double> expected;
    for (int i = 1; i <= 9; ++i) expected.push_back(-15);
    for (int i = 10; i <= 22; ++i) expected.push_back(-31);
    for (int i = 23; i <= 30; ++i) expected.push_back(-15);

    std::vector<double> got;
    for (size_t i = 0; i < expected.size(); ++i) {
        const double before = sim.one("LUZ_01")->x();
        sim.frame();
        got.push_back(sim.one("LUZ_01")->x() - before);
        EXPECT_DOUBLE_EQ(sim.one("VEL_NORMAL")->x() - sim.one("VEL_X3")->x(), 400) << "frame " << i + 1;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

// Two portals under one form in one frame: both fire, and the handler that
// runs last (the portal placed later) decides.
TEST(SpeedPortals, TwoPortalsInOneFrameLastHandlerWins) {
    for (const auto& [first, second, speed] :
         {std::tuple{"VEL_X2", "VEL_X4", 41.0}, std::tuple{"VEL_X4", "VEL_X2", 22.0},
          std::tuple{"VEL_DESPACIO", "VEL_X3", 31.0}, std::tuple{"VEL_X3", "VEL_DESPACIO", 12.0}}) {
        SCOPED_TRACE(std::string(first) + " then " + second);
        test::Sim sim(room(place("NORMAL", kFormX, kFormY) + place(first, kFormX + 15, 250) +
                           place(second, kFormX + 15, 250)));
        sim.frame();
        expect_group_moving(sim, -speed, 0);
    }
}

// Several touches in one frame give the result of one: two forms on one
// portal, one form on two portals of the same speed (31, not 62).
TEST(SpeedPortals, RepeatedTouchesDoNotBuildUp) {
    test::Sim two_forms(room(place("NORMAL", kFormX, kFormY) + place("ANTI_NORMAL", kFormX, kFormY + 70) +
                             place("VEL_X3", kFormX + 15, 250) + place("O_PISO_01", 3000, 600)));
    two_forms.frame();
    expect_group_moving(two_forms, -31, 0);

    test::Sim two_portals(room(place("NORMAL", kFormX, kFormY) + place("VEL_X3", kFormX + 15, 250) +
                               place("VEL_X3", kFormX + 45, 250)));
    for (int i = 0; i < 3; ++i) {
        two_portals.frame();
        expect_group_moving(two_portals, -31, 0);
    }
}

// An instance that leaves the group by a change of type keeps the speed of
// that moment: an orb used at 31 goes on at 31 after a normal portal.
TEST(SpeedPortals, UsedOrbKeepsTheSpeedItWasUsedAt) {
    test::Sim sim(room(test::ground_row(576) + place("NORMAL", 320, 516) + place("VEL_X3", 335, 384) +
                       place("VEL_NORMAL", 720, 384) + place("O_DOBLE_02", 2000, 100)));
    sim.frame();
    const eng::Id orb = sim.one("O_DOBLE_02")->id();
    sim.w->change_type(orb, game::T("object187"));
    for (int i = 0; i < 20 && sim.one("VEL_NORMAL")->hspeed() != -15; ++i) sim.frame();
    ASSERT_DOUBLE_EQ(sim.one("VEL_NORMAL")->hspeed(), -15);
    EXPECT_DOUBLE_EQ(sim.w->at(orb).hspeed(), -31);
}

// The death marker stops the group once; a trigger form still on a portal
// afterwards sets it going again, and the marker keeps its own slide.
TEST(SpeedPortals, PortalFiresAgainAfterTheDeathMarker) {
    test::Sim sim(room(place("NORMAL", kFormX, kFormY) + place("VEL_X2", kFormX + 15, 250) +
                       place("O_PISO_01", 3000, 600)));
    sim.frame();
    expect_group_moving(sim, -22, 0);
    sim.w->create(game::T(game::name::kDeathMarker), 0, 0);
    expect_group_moving(sim, 0, 0);
    sim.frame();
    expect_group_moving(sim, -22, 0);
    EXPECT_DOUBLE_EQ(sim.one(game::name::kDeathMarker)->hspeed(), -6);
}

// A real death after a portal: the cube dies on a spike, the level stops and
// stays stopped (the portal has nobody left to fire it).
TEST(SpeedPortals, DeathStopsASpedUpLevel) {
    test::Sim sim(room(test::ground_row(576) + place("NORMAL", 320, 516) + place("VEL_X4", 335, 384) +
                       place("O_PICO_RARO", 600, 512)));
    sim.frame();
    expect_group_moving(sim, -41, 0);
    for (int i = 0; i < 10 && sim.count("NORMAL") == 1; ++i) sim.frame();
    ASSERT_EQ(sim.count("NORMAL"), 0);
    ASSERT_EQ(sim.count(game::name::kDeathMarker), 1);
    sim.frames(3);
    expect_group_moving(sim, 0, 0);
    EXPECT_DOUBLE_EQ(sim.one(game::name::kDeathMarker)->hspeed(), -6);
}

// A restart starts every member at 15 again, the portals standing where they
// were placed; a load brings back the speed saved with the state.
TEST(SpeedPortals, RestartResetsAndLoadRestores) {
    const std::string r = room(place("NORMAL", kFormX, kFormY) + place("VEL_X2", kFormX + 15, 250) +
                               place("O_PISO_01", 3000, 600));
    test::Sim sim(r);
    sim.frame();
    expect_group_moving(sim, -22, 0);

    // Saved once the form has gone, so nothing fires the portal after the load.
    sim.w->destroy(sim.one("NORMAL")->id());
    sim.w->save("lol");

    sim.w->room_restart();
    sim.frame();
    expect_group_moving(sim, -15, 0);
    EXPECT_DOUBLE_EQ(sim.one("VEL_X2")->x(), kFormX + 15);
    EXPECT_EQ(sim.count("NORMAL"), 1);

    sim.w->load("lol");
    sim.frame();
    EXPECT_EQ(sim.count("NORMAL"), 0);
    expect_group_moving(sim, -22, 0);
    const double before = sim.one("O_PISO_01")->x();
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("O_PISO_01")->x(), before - 22);
}

// Before any portal has fired a portal scrolls at 15 like the level, whatever
// its own speed.
TEST(SpeedPortals, CreatedAtFifteen) {
    std::string body;
    for (const SpeedCase& c : kSpeeds) body += place(c.portal, 2000 + 100 * c.speed, 100);
    test::Sim sim(room(body));
    expect_group_moving(sim, -15, 0);
}

} // namespace
