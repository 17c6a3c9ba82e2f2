// The death marker: what a death does at once, and what it stops.
#include "tests/game/harness.h"

#include "objects/common.h"
#include "objects/sounds.h"

#include <string>
#include <vector>

namespace {

using test::ground_row;
using test::place;
using test::room;

// A normal cube resting on the ground with a spike scrolling into it.
std::string dying_room() {
    return room(ground_row(576) + place("NORMAL", 320, 516) + place("O_PICO_RARO", 360, 512));
}

// Runs frames until the cube has gone; returns that frame's events.
std::vector<std::string> run_to_death(test::Sim& sim) {
    for (int i = 0; i < 10; ++i) {
        std::vector<std::string> ev = sim.frame();
        if (sim.count("NORMAL") == 0) return ev;
    }
    ADD_FAILURE() << "the cube never died";
    return {};
}

std::vector<std::string> expected_death_events(bool advert) {
    std::vector<std::string> v;
    if (advert) {
        v.push_back(R"({"advert":"init"})");  // the advert object readies the service first
        v.push_back(R"({"advert":"show"})");
    }
    for (int n = 0; n <= game::sound::kDeath; ++n) v.push_back(R"({"sound":"stop","number":)" + std::to_string(n) + "}");
    v.push_back(R"({"sound":"play","name":"MUERTE_01","loop":false})");
    v.push_back(R"({"haptic":40})");
    return v;
}

// The frame's events with the form's own firework taken off the end.
std::vector<std::string> marker_events(std::vector<std::string> ev) {
    EXPECT_FALSE(ev.empty());
    if (!ev.empty()) {
        EXPECT_NE(ev.back().find("firework"), std::string::npos) << ev.back();
        ev.pop_back();
    }
    return ev;
}

TEST(DeathMarker, OneMarkerAtTheOriginAndTheCreateHandlerInOrder) {
    test::Sim sim(dying_room());
    const std::vector<std::string> ev = run_to_death(sim);
    EXPECT_EQ(marker_events(ev), expected_death_events(false));

    eng::Instance* m = sim.one("O_MUERTE_01");
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->x(), 0);
    EXPECT_DOUBLE_EQ(m->y(), 0);
    EXPECT_DOUBLE_EQ(m->speed(), 6);
    EXPECT_DOUBLE_EQ(m->direction(), 180);
    EXPECT_EQ(m->alarm(0), 200);
    EXPECT_EQ(sim.w->background, 2);
    EXPECT_EQ(sim.svc.haptics, std::vector<int>{40});
    EXPECT_EQ(sim.svc.adverts_shown, 0);
    EXPECT_EQ(sim.w->lives, 0);

    // Then it slides left along the top edge.
    sim.frame();
    EXPECT_DOUBLE_EQ(m->x(), -6);
    EXPECT_DOUBLE_EQ(m->y(), 0);
}

TEST(DeathMarker, StopsTheScrollGroupButNothingOutsideIt) {
    test::Sim sim(dying_room() + place("O_DOBLE_01", 800, 300) + place("object187", 900, 300));
    sim.frame();  // the used orb takes its own speed
    const double used_orb_speed = sim.one("object187")->speed();
    run_to_death(sim);
    for (eng::Instance* f : sim.all("O_PISO_01")) EXPECT_DOUBLE_EQ(f->speed(), 0);
    EXPECT_DOUBLE_EQ(sim.one("O_PICO_RARO")->speed(), 0);
    EXPECT_DOUBLE_EQ(sim.one("O_DOBLE_01")->speed(), 0);
    EXPECT_DOUBLE_EQ(sim.one("object187")->speed(), used_orb_speed);
    const auto trails = sim.all("object285");
    ASSERT_FALSE(trails.empty());
    for (eng::Instance* t : trails) EXPECT_DOUBLE_EQ(t->speed(), 15);

    // Frozen: the floor stays where it stopped.
    const double x = sim.all("O_PISO_01")[0]->x();
    sim.frames(5);
    EXPECT_DOUBLE_EQ(sim.all("O_PISO_01")[0]->x(), x);
}

TEST(DeathMarker, TwoHazardsAtOnceMakeOneMarker) {
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516) + place("O_PICO_RARO", 360, 512) +
                       place("O_PICO_02", 360, 512) + place("O_SANGRE_NEGRA", 345, 512)));
    run_to_death(sim);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_EQ(sim.w->effects().size(), 1u);
    EXPECT_EQ(sim.svc.haptics.size(), 1u);
}

// Two forms dying in one frame, each on a hazard of its own, are one death:
// one marker, one advert at most, one count at the restart wall; each form
// still goes with its own firework.
TEST(DeathMarker, TwoFormsDyingInOneFrameAreOneDeath) {
    struct Case {
        const char* name;
        std::string forms;
        double lives, shown, counted;
    };
    // The wave on the small spike and the anti-wave on the green nebula: no
    // hazard of these takes the twin with it.
    const std::string waves = place("object25", 320, 200) + place("O_PICO_PEQUE", 335, 180) +
                              place("object228", 320, 450) + place("O_NEBULUS_VERDE", 335, 450);
    const std::string cubes = place("NORMAL", 320, 516) + place("O_PICO_RARO", 360, 512) +
                              place("ROBOT_VERSION_3", 640, 544) + place("O_PICO_02", 655, 512);
    for (const Case& c : {Case{"wave pair", waves, 0, 0, 1}, Case{"two cubes", cubes, 0, 0, 1},
                          Case{"wave pair past fifteen deaths", waves, 16, 1, 3}}) {
        SCOPED_TRACE(c.name);
        test::Sim sim(room(ground_row(576) + place("reinicio", -128, 0) + c.forms));
        sim.w->lives = c.lives;
        sim.frame();
        EXPECT_EQ(sim.count("object25") + sim.count("object228") + sim.count("NORMAL") + sim.count("ROBOT_VERSION_3"), 0);
        EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
        EXPECT_EQ(sim.w->effects().size(), 2u);
        EXPECT_EQ(sim.svc.haptics.size(), 1u);
        EXPECT_EQ(sim.svc.adverts_shown, c.shown);
        for (int i = 0; i < 100 && sim.count("O_MUERTE_01") > 0; ++i) sim.frame();
        EXPECT_EQ(sim.count("O_MUERTE_01"), 0) << "the marker reached the wall";
        EXPECT_EQ(sim.w->lives, c.counted);
    }
}

TEST(DeathMarker, AdvertAboveFifteenCountedDeaths) {
    struct Row { double lives; bool advert; double after; };
    for (Row r : {Row{0, false, 0}, Row{15, false, 15}, Row{16, true, 2}, Row{30, true, 16}}) {
        SCOPED_TRACE(r.lives);
        test::Sim sim(dying_room());
        sim.w->lives = r.lives;
        const std::vector<std::string> ev = run_to_death(sim);
        EXPECT_EQ(marker_events(ev), expected_death_events(r.advert));
        EXPECT_EQ(sim.svc.adverts_shown, r.advert ? 1 : 0);
        EXPECT_EQ(sim.w->lives, r.after);
    }
}

TEST(DeathMarker, SecondDeathRunsTheWholeCreateHandlerAgain) {
    // The normal cube dies at once; the mini cube, falling from high up,
    // lands on a spike that the first death has stopped.
    test::Sim sim(room(ground_row(576) + place("NORMAL", 320, 516) + place("O_PICO_RARO", 360, 512) +
                       place("ROBOT_VERSION_3", 640, 200) + place("O_PICO_02", 639, 512)));
    sim.frame();
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    EXPECT_EQ(sim.count("ROBOT_VERSION_3"), 1);
    sim.frames(10);
    EXPECT_EQ(sim.count("NORMAL"), 0);
    EXPECT_EQ(sim.count("ROBOT_VERSION_3"), 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 2);
    EXPECT_EQ(sim.svc.haptics.size(), 2u);
}

} // namespace
