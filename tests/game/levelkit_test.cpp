// The level maker's kit on tiny rooms: arrival frames against the real
// scroll, press moving, tolerance found by branching against the same run
// played from scratch, and the avatar caught inside a block.
#include "room_text.h"
#include "objects/common.h"
#include "objects/game.h"
#include "tools/levelkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A room file in the test's scratch folder: a floor from x 0 to `floor_end`,
// the level's song and walls, the level end under the floor's end, the end
// screen's coin counter, the cube, and `body`.
std::string tiny_level(const std::string& name, int floor_end, const std::string& body) {
    std::string text = "room " + name + "\nsize 8000 720\nbackground 0 0\n";
    text += "reinicio -128 0\nCANCION_01 0 -200\nNIVEL_1_TERMINADO 320 784\nPUNTOS_INVISIBLES 816 350\n";
    text += "NORMAL 320 516\n";
    for (int x = 0; x < floor_end; x += 64) text += test::place("O_PISO_01", x, 576);
    text += body;
    const std::string path = testing::TempDir() + name + ".room";
    std::ofstream(path) << text;
    return path;
}

levelkit::Level load(const std::string& path) {
    std::string err;
    auto lv = levelkit::load_level(path, err);
    EXPECT_TRUE(lv.has_value()) << err;
    return lv.value_or(levelkit::Level{});
}

eng::InputScript tap_at(int frame) {
    eng::InputScript s;
    s[static_cast<uint64_t>(frame)].push_back({eng::InputEvent::Press, false, static_cast<int>(eng::Key::Up)});
    s[static_cast<uint64_t>(frame + 1)].push_back({eng::InputEvent::Release, false, static_cast<int>(eng::Key::Up)});
    return s;
}

TEST(LevelKit, FindsTheSongItsRoomStartsAndItsTempo) {
    const levelkit::Level lv = load(tiny_level("KIT_SONG", 3000, ""));
    const levelkit::Song song = levelkit::level_song(lv);
    EXPECT_EQ(song.name, "LULLABY_01");
    EXPECT_EQ(song.start_frame, 0);
    EXPECT_GT(song.tempo, 0);
    EXPECT_NEAR(song.eighth(), 900.0 / song.tempo, 1e-9);
    // On the beat: within a frame of a grid point, either side.
    const double e = song.eighth();
    EXPECT_TRUE(levelkit::on_beat(song, std::round(10 * e)));
    EXPECT_TRUE(levelkit::on_beat(song, 10 * e + 1));
    EXPECT_FALSE(levelkit::on_beat(song, 10 * e + e / 2));
    EXPECT_EQ(levelkit::nearest_eighth(song, 10 * e - 0.5).index, 10);
}

// The predicted frames are those the game's scroll brings each left edge to
// the avatar, and first overlaps it, with two speed portals on the way (up
// to double speed, down to slow).
TEST(LevelKit, ArrivalFramesMatchTheScrollThroughSpeedPortals) {
    const std::string body = test::place("VEL_X2", 1200, 384) + test::place("O_DOBLE_01", 2400, 128) +
                             test::place("VEL_DESPACIO", 3600, 384) + test::place("O_DOBLE_02", 4400, 128);
    const levelkit::Level lv = load(tiny_level("KIT_SPEED", 7000, body));
    const auto arr = levelkit::arrivals(lv, levelkit::level_song(lv));
    ASSERT_EQ(arr.size(), 4u);

    levelkit::Sim sim(lv);
    std::map<std::string, int> reached, touched;
    for (int f = 1; f <= 600 && reached.size() < 4; ++f) {
        sim.w->frame();
        for (eng::Id id : sim.w->all_instances()) {
            const eng::Instance* in = sim.w->get(id);
            const std::string n = game::registry().name(in->type());
            if (n.rfind("VEL_", 0) != 0 && n.rfind("O_DOBLE", 0) != 0) continue;
            if (!reached.count(n) && sim.w->box(*in)->l <= levelkit::kAvatarX) reached[n] = f;
            if (!touched.count(n) && sim.w->meeting_at(id, in->x(), in->y(), game::T("NORMAL"))) touched[n] = f;
        }
    }
    for (const levelkit::Arrival& a : arr) {
        SCOPED_TRACE(a.type);
        ASSERT_TRUE(reached.count(a.type));
        EXPECT_EQ(static_cast<int>(std::ceil(a.frame - 1e-9)), reached[a.type]);
        // The orbs pass above the cube; the portals stand in its way.
        if (a.kind == "speed") {
            EXPECT_EQ(a.touch, touched[a.type]);
        }
    }
    EXPECT_EQ(arr[1].speed, 22);
    EXPECT_EQ(arr[3].speed, 12);
}

TEST(LevelKit, MovesAPressWithItsReleaseAndNothingElse) {
    eng::InputScript s;
    std::string err;
    ASSERT_TRUE(eng::parse_input_script("10 press up\n12 release up\n12 press up\n12 release up\n20 press left\n"
                                        "21 release left\n",
                                        "script", s, err))
        << err;
    const auto ps = levelkit::presses(s);
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0].release, 12);
    EXPECT_EQ(ps[1].frame, 12);
    EXPECT_EQ(ps[1].release, 12);  // a tap within one frame
    // The second press moved a frame early lands beside the first release,
    // which keeps its place before it.
    const std::string early = levelkit::format_script(levelkit::moved(s, ps[1], -1), "");
    EXPECT_EQ(early, "10 press up\n11 press up\n11 release up\n12 release up\n20 press left\n21 release left\n");
    const std::string late = levelkit::format_script(levelkit::moved(s, ps[0], 1), "");
    EXPECT_EQ(late, "11 press up\n12 press up\n12 release up\n13 release up\n20 press left\n21 release left\n");
}

// One spike on a floor that ends in the level end. The frames a jump may
// come in are found by playing each from scratch; the check, branching from
// in-memory saves, must find the same margins for a press in the window.
TEST(LevelKit, ToleranceFromBranchesMatchesRunsFromScratch) {
    const levelkit::Level lv = load(tiny_level("KIT_SPIKE", 2600, test::place("O_PICO_02", 1600, 512)));
    ASSERT_FALSE(levelkit::play(lv, {}).won) << "the spike must kill a cube that never jumps";
    std::vector<int> good;
    for (int f = 50; f <= 100; ++f) {
        if (levelkit::play(lv, tap_at(f)).won) good.push_back(f);
    }
    ASSERT_GE(good.size(), 3u);
    const int first = good.front(), last = good.back();
    ASSERT_EQ(static_cast<int>(good.size()), last - first + 1) << "the window has holes";
    for (int press : {first, first + 1, (first + last) / 2, last}) {
        SCOPED_TRACE(press);
        levelkit::CheckOptions opt;
        opt.reach = 3;
        const levelkit::Check c = levelkit::check(lv, tap_at(press), opt);
        ASSERT_TRUE(c.run.won);
        ASSERT_EQ(c.presses.size(), 1u);
        EXPECT_EQ(c.presses[0].early, std::min(3, press - first));
        EXPECT_EQ(c.presses[0].late, std::min(3, last - press));
    }
}

// Every press of a jittered run moves within its range, each key's presses
// come after the previous release, a release never comes to or before its
// press, and a trial is the same script however often it is made.
TEST(LevelKit, JitterMovesEveryPressWithinItsRangeAndKeepsTheHandsOrder) {
    eng::InputScript s;
    std::string err;
    ASSERT_TRUE(eng::parse_input_script("10 press up\n11 release up\n12 press up\n30 release up\n31 press up\n"
                                        "32 release up\n35 press left\n40 release left\n",
                                        "script", s, err))
        << err;
    const auto recorded = levelkit::presses(s);
    for (const bool apart : {false, true}) {
        for (const int frames : {1, 2}) {
            levelkit::JitterOptions opt;
            opt.frames = frames;
            opt.apart = apart;
            std::map<int, int> seen;  // offsets of the first press, which nothing holds back
            for (int t = 0; t < 60; ++t) {
                SCOPED_TRACE(testing::Message() << "apart " << apart << ", frames " << frames << ", trial " << t);
                std::vector<levelkit::Shift> shifts;
                const eng::InputScript j = levelkit::jittered(s, opt, t, &shifts);
                EXPECT_EQ(levelkit::format_script(j, ""), levelkit::format_script(levelkit::jittered(s, opt, t), ""));
                const auto ps = levelkit::presses(j);
                ASSERT_EQ(ps.size(), recorded.size());
                ASSERT_EQ(shifts.size(), recorded.size());
                ++seen[shifts[0].by];
                int up_release = 0;
                for (size_t i = 0; i < ps.size(); ++i) {
                    EXPECT_GE(ps[i].frame, 1);
                    EXPECT_GT(ps[i].release, ps[i].frame);
                    EXPECT_EQ(ps[i].frame, recorded[i].frame + shifts[i].by);
                    EXPECT_EQ(ps[i].release, recorded[i].release + shifts[i].release_by);
                    EXPECT_LE(shifts[i].by, frames);
                    EXPECT_LE(shifts[i].release_by, frames + (apart ? 2 * frames + 1 : 0));
                    // Together, a release moves with its press, unless the press
                    // was held back by the previous release.
                    if (!apart) {
                        EXPECT_LE(shifts[i].release_by, shifts[i].by);
                    }
                    if (ps[i].down.index == static_cast<int>(eng::Key::Up)) {
                        EXPECT_GT(ps[i].frame, up_release);
                        up_release = ps[i].release;
                    }
                }
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(2 * frames + 1)) << "every offset comes up";
            EXPECT_EQ(seen.begin()->first, -frames);
        }
    }
}

// A jump over one spike: pressed in the middle of its window a frame either
// way always wins; pressed at the window's first frame, the runs moved early
// die, and the loss names that press. The share is the same on one thread.
TEST(LevelKit, JitterWinsWhereTheWindowAllowsAndNamesThePressThatKills) {
    const levelkit::Level lv = load(tiny_level("KIT_JITTER", 2600, test::place("O_PICO_02", 1600, 512)));
    int first = 0, last = 0;
    for (int f = 50; f <= 100; ++f) {
        if (!levelkit::play(lv, tap_at(f)).won) continue;
        if (first == 0) first = f;
        last = f;
    }
    ASSERT_GE(last - first, 2);
    levelkit::JitterOptions opt;
    opt.trials = 24;
    const levelkit::Jitter middle = levelkit::jitter(lv, tap_at((first + last) / 2), opt);
    EXPECT_EQ(middle.trials, 24);
    EXPECT_EQ(middle.won, 24);
    const levelkit::Jitter edge = levelkit::jitter(lv, tap_at(first), opt);
    EXPECT_GT(edge.won, 0);
    EXPECT_LT(edge.won, 24);
    for (const levelkit::Jitter::Loss& l : edge.lost) {
        EXPECT_EQ(l.culprit.frame, first);
        EXPECT_EQ(l.culprit.by, -1);
        EXPECT_GT(l.death_frame, first);
    }
    opt.threads = 1;
    EXPECT_EQ(levelkit::jitter(lv, tap_at(first), opt).won, edge.won);
}

// The search finds an on-beat jump over the spike, and the kit's own check
// agrees that it wins.
TEST(LevelKit, SolveFindsAnOnBeatRunThatTheCheckWins) {
    const levelkit::Level lv = load(tiny_level("KIT_SOLVE", 2600, test::place("O_PICO_02", 1600, 512)));
    std::string why;
    const auto script = levelkit::solve(lv, {}, why);
    ASSERT_TRUE(script.has_value()) << why;
    const levelkit::Check c = levelkit::check(lv, *script);
    EXPECT_TRUE(c.run.won);
    ASSERT_FALSE(c.presses.empty());
    EXPECT_EQ(c.on_beat, static_cast<int>(c.presses.size()));
    EXPECT_TRUE(c.presses[0].early_ok() && c.presses[0].late_ok());
}

TEST(LevelKit, NamesFramesWithTheAvatarInsideABlock) {
    struct Case {
        const char* room;
        std::string body;
        bool inside;
    };
    const Case cases[] = {
        // A block standing on the floor: the cube runs into its side.
        {"KIT_SIDE", test::place("O_PISO_01", 1600, 512), true},
        // A block hung high above: the cube runs under it.
        {"KIT_CLEAR", test::place("O_PISO_01", 1600, 256), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const levelkit::Run run = levelkit::play(load(tiny_level(c.room, 2600, c.body)), {});
        EXPECT_EQ(!run.overlaps.empty(), c.inside);
        if (c.inside && !run.overlaps.empty()) {
            EXPECT_EQ(run.overlaps[0].piece, "O_PISO_01");
        }
    }
}

} // namespace

namespace {

// A pressed side lane of the guitar standing beside the cube until the
// guitar's end takes it away: both are forms the run is in, not only the one
// found first.
TEST(LevelKit, TakesEveryFormPresentInAFrame) {
    const std::string body = test::place("object165", 900, 64) + test::place("FINAL_GUITAR", 1200, 500);
    const levelkit::Run run = levelkit::play(load(tiny_level("KIT_TWO_FORMS", 2600, body)), {});
    EXPECT_TRUE(run.won);
    // Each once, in the order the forms are looked for, though both stay.
    EXPECT_EQ(run.forms, (std::vector<std::string>{"NORMAL", "object165"}));
}

} // namespace

namespace {

void no_op(eng::World&, eng::Id, eng::Id) {}

// What the listing of `levelcheck beats` calls a thing comes from the group
// its family put it in: a portal added to a tiny registry is listed as a
// portal under its label whatever its name, and types only named like the
// game's portals and speed portals are scenery.
TEST(LevelKit, ListsAThingByTheGroupItsFamilyPutItIn) {
    eng::Registry reg;
    game::add_to_group(reg, game::group::kTriggerForms, {{"FORM", "test form"}});
    game::add_to_group(reg, game::group::kScroll, {"WARP_GATE", "object1_LOOKALIKE", "VEL_LOOKALIKE", "BUMPER"});
    game::add_to_group(reg, game::group::kPortals, {{"WARP_GATE", "warp gate"}});
    for (const char* t : {"FORM", "WARP_GATE", "object1_LOOKALIKE", "VEL_LOOKALIKE", "BUMPER"}) reg.define(t);
    // Met by the form, in no group: some trigger.
    reg.on_collision(reg.id("BUMPER"), reg.id("FORM"), &no_op);

    eng::RoomDef room;
    std::string err;
    ASSERT_TRUE(eng::parse_room(reg,
                                test::room("TINY", test::place("FORM", 320, 500) + test::place("WARP_GATE", 1000, 400) +
                                                       test::place("object1_LOOKALIKE", 1200, 400) +
                                                       test::place("VEL_LOOKALIKE", 1400, 400) +
                                                       test::place("BUMPER", 1600, 400)),
                                "tiny.room", room, err))
        << err;
    eng::HeadlessServices svc;
    eng::World w(reg, {room}, svc);
    w.drawing = false;
    w.start(0);
    const std::vector<levelkit::Arrival> arr = levelkit::arrivals(w, levelkit::Song{});
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0].type, "WARP_GATE");
    EXPECT_EQ(arr[0].kind, "portal");
    EXPECT_EQ(arr[0].label, "warp gate");
    EXPECT_EQ(arr[1].type, "BUMPER");
    EXPECT_EQ(arr[1].kind, "trigger");
    EXPECT_EQ(arr[1].label, "BUMPER");  // no label given: the name stands for it
    EXPECT_EQ(levelkit::kind_of(reg, reg.id("VEL_LOOKALIKE")), "");
}

} // namespace
