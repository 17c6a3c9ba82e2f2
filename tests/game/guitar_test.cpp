// The guitar section: the start's odd cases, the end against every kind of
// toucher, the lanes' keys and mouse buttons, catching notes, clicking them away, missed
// notes at each restart wall, the silent remover, and a whole section run.
#include "tests/game/section_room.h"

#include "objects/common.h"
#include "objects/player/form_rules.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using flying::centred;
using test::place;
using test::room;
namespace form = game::form;

using test::name_of;

using test::count_event;

std::string placeholders() { return section::placeholders(section::kGuitar); }

// Section start and end (section_start_test.cpp runs the start against every
// kind of toucher) ------------------------------------------------------------

TEST(GuitarStart, WithNoPlaceholdersStillTakesTheFormAway) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("INICIO_GUITAR", 335, 250)));
    sim.frame();
    EXPECT_EQ(sim.count("INICIO_GUITAR"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 0);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

TEST(GuitarStart, ActsOnceForTwoForms) {
    // The anti-wave beside the wave: the first touch removes the start, so
    // the second form plays on.
    test::Sim sim(room(place("object25", 320, 300) + place("object228", 320, 360) + place("INICIO_GUITAR", 335, 250) +
                       placeholders()));
    sim.frame();
    EXPECT_EQ(sim.count("INICIO_GUITAR"), 0);
    EXPECT_EQ(sim.count("object25") + sim.count("object228"), 1);
    EXPECT_EQ(sim.count("object164"), 1);
}

// Every lane in every state, far from the end, and the toucher on the end.
std::string all_lane_states() {
    std::string s;
    double y = 0;
    for (const char* t : {"object162", "object165", "object164", "object166", "object163", "object167"})
        s += place(t, 900, y), y += 100;
    return s;
}

struct EndCase {
    const char* toucher;
    bool fires;
    const char* toucher_after;  // what the toucher is after the frame
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.toucher; }

class GuitarEnd : public testing::TestWithParam<EndCase> {};

TEST_P(GuitarEnd, TurnsEveryLaneBackIntoItsPlaceholder) {
    const EndCase& c = GetParam();
    test::Sim sim(room(section::touching(c.toucher, "FINAL_GUITAR") + all_lane_states()));
    const eng::Id toucher = sim.all(c.toucher)[0]->id();
    sim.frame();
    EXPECT_EQ(sim.count("FINAL_GUITAR"), c.fires ? 0 : 1);
    EXPECT_EQ(name_of(sim.w->get(toucher)), c.toucher_after);
    const bool mid_toucher = std::string(c.toucher_after) == "object157";
    if (c.fires) {
        EXPECT_EQ(sim.count("object156"), 2);
        EXPECT_EQ(sim.count("object157"), 2 + (mid_toucher ? 1 : 0));
        EXPECT_EQ(sim.count("object158"), 2);
        for (const char* lane : {"object162", "object163", "object164", "object165", "object166", "object167"})
            EXPECT_EQ(sim.count(lane), 0) << lane;
    } else {
        EXPECT_EQ(sim.count("object156") + sim.count("object157") + sim.count("object158"), 0);
    }
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GuitarEnd,
                         testing::Values(
                             // Another form fires it and plays on.
                             EndCase{"NORMAL", true, "NORMAL"}, EndCase{"TELEP", true, "TELEP"},
                             EndCase{"object228", true, "object228"},
                             // The middle lane fires it and turns back itself.
                             EndCase{"object164", true, "object157"}, EndCase{"object166", true, "object157"},
                             // Side lanes and the hidden twin fire nothing.
                             EndCase{"object165", false, "object165"}, EndCase{"object163", false, "object163"},
                             EndCase{"TELEP_INVISIBLOE", false, "TELEP_INVISIBLOE"}),
                         [](const testing::TestParamInfo<EndCase>& i) { return std::string(i.param.toucher); });

TEST(GuitarEnd, WithNoLanesOnlyRemovesItself) {
    test::Sim sim(room(place("NORMAL", 320, 300) + place("FINAL_GUITAR", 335, 250) + placeholders()));
    sim.frame();
    EXPECT_EQ(sim.count("FINAL_GUITAR"), 0);
    EXPECT_EQ(sim.count("NORMAL"), 1);
    EXPECT_EQ(sim.count("object156") + sim.count("object157") + sim.count("object158"), 3);
}

TEST(GuitarEnd, FiredByTheMiddleLaneLeavesNoPlayerForm) {
    test::Sim sim(room(place("object164", 320, 300) + place("object162", 320, 100) + place("object163", 320, 500) +
                       place("FINAL_GUITAR", 335, 250)));
    sim.frame();
    for (eng::TypeId t : game::trigger_forms()) EXPECT_EQ(sim.w->count(t), 0) << game::registry().name(t);
    EXPECT_EQ(sim.count("object156") + sim.count("object157") + sim.count("object158"), 3);
    // Nothing is left to press.
    sim.press(Key::Left), sim.press(Key::Down), sim.press(Key::Right);
    sim.frame();
    EXPECT_EQ(sim.count("object156") + sim.count("object157") + sim.count("object158"), 3);
}

// Lanes and their inputs ------------------------------------------------------------

// The three idle lanes; the pointer spots are their middles and a spot on none.
constexpr double kLaneX = 200;
constexpr double kLeftY = 100, kMidY = 300, kRightY = 500;
std::string idle_lanes() {
    return place("object162", kLaneX, kLeftY) + place("object164", kLaneX, kMidY) + place("object163", kLaneX, kRightY);
}

struct Act {
    enum Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, Point } kind;
    int index = 0;
    double x = 0, y = 0;
};
Act key_down(Key k) { return {Act::KeyDown, static_cast<int>(k)}; }
Act key_up(Key k) { return {Act::KeyUp, static_cast<int>(k)}; }
Act button_down(Button b) { return {Act::ButtonDown, static_cast<int>(b)}; }
Act button_up(Button b) { return {Act::ButtonUp, static_cast<int>(b)}; }
Act point_at(double lane_y) { return {Act::Point, 0, kLaneX + 48, lane_y + 48}; }
Act point_nowhere() { return {Act::Point, 0, 700, 650}; }

void queue(test::Sim& sim, const Act& a) {
    switch (a.kind) {
    case Act::KeyDown: sim.press(static_cast<Key>(a.index)); break;
    case Act::KeyUp: sim.release(static_cast<Key>(a.index)); break;
    case Act::ButtonDown: sim.press(static_cast<Button>(a.index)); break;
    case Act::ButtonUp: sim.release(static_cast<Button>(a.index)); break;
    case Act::Point: sim.point(a.x, a.y); break;
    }
}

struct InputCase {
    const char* name;
    std::vector<std::vector<Act>> frames;  // input of each frame
    const char* left;                      // the lanes' types at the end
    const char* middle;
    const char* right;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class LaneInput : public testing::TestWithParam<InputCase> {};

TEST_P(LaneInput, PressAndReleaseChangeTheLaneInPlace) {
    const InputCase& c = GetParam();
    test::Sim sim(room(idle_lanes()));
    for (const auto& f : c.frames) {
        for (const Act& a : f) queue(sim, a);
        sim.frame();
    }
    auto lane_at = [&](double y) -> std::string {
        for (eng::Id id : sim.w->at_point(kLaneX + 48, y + 48)) return name_of(sim.w->get(id));
        return "(none)";
    };
    EXPECT_EQ(lane_at(kLeftY), c.left);
    EXPECT_EQ(lane_at(kMidY), c.middle);
    EXPECT_EQ(lane_at(kRightY), c.right);
    for (const char* t : {"object162", "object164", "object163", "object165", "object166", "object167"}) {
        for (const eng::Instance* in : sim.all(t)) {
            EXPECT_DOUBLE_EQ(in->x(), kLaneX) << t;
            EXPECT_DOUBLE_EQ(in->speed(), 0) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaneInput,
    testing::Values(
        InputCase{"NothingPressed", {{}}, "object162", "object164", "object163"},
        InputCase{"LeftArrow", {{key_down(Key::Left)}}, "object165", "object164", "object163"},
        InputCase{"DownArrow", {{key_down(Key::Down)}}, "object162", "object166", "object163"},
        InputCase{"RightArrow", {{key_down(Key::Right)}}, "object162", "object164", "object167"},
        InputCase{"AllThree", {{key_down(Key::Left), key_down(Key::Down), key_down(Key::Right)}},
                  "object165", "object166", "object167"},
        // Held keeps it pressed; the release makes it idle.
        InputCase{"HeldThenReleased", {{key_down(Key::Down)}, {}, {}, {key_up(Key::Down)}},
                  "object162", "object164", "object163"},
        InputCase{"HeldStaysPressed", {{key_down(Key::Right)}, {}, {}}, "object162", "object164", "object167"},
        // A key press reaches the lane wherever the pointer is.
        InputCase{"KeyPointerElsewhere", {{point_at(kRightY), key_down(Key::Left)}},
                  "object165", "object164", "object163"},
        // The up arrow is the main action, not a lane.
        InputCase{"UpArrow", {{key_down(Key::Up)}}, "object162", "object164", "object163"},
        // Mouse buttons: middle on the middle lane, right on the right lane.
        InputCase{"MiddleButtonOnMiddle", {{point_at(kMidY), button_down(Button::Middle)}},
                  "object162", "object166", "object163"},
        InputCase{"RightButtonOnRight", {{point_at(kRightY), button_down(Button::Right)}},
                  "object162", "object164", "object167"},
        InputCase{"MiddleButtonElsewhere", {{point_nowhere(), button_down(Button::Middle)}},
                  "object162", "object164", "object163"},
        InputCase{"MiddleButtonOnRight", {{point_at(kRightY), button_down(Button::Middle)}},
                  "object162", "object164", "object163"},
        InputCase{"RightButtonOnMiddle", {{point_at(kMidY), button_down(Button::Right)}},
                  "object162", "object164", "object163"},
        // The left lane takes no mouse button at all; the left button takes no lane.
        InputCase{"ButtonsOnLeft",
                  {{point_at(kLeftY), button_down(Button::Left), button_down(Button::Middle), button_down(Button::Right)}},
                  "object162", "object164", "object163"},
        InputCase{"LeftButtonOnMiddle", {{point_at(kMidY), button_down(Button::Left)}},
                  "object162", "object164", "object163"},
        // A button's release does nothing; the arrow's release does.
        InputCase{"ButtonReleaseKeepsIt",
                  {{point_at(kMidY), button_down(Button::Middle)}, {button_up(Button::Middle)}},
                  "object162", "object166", "object163"},
        InputCase{"ButtonPressedThenArrowReleased",
                  {{point_at(kMidY), button_down(Button::Middle)}, {key_down(Key::Down)}, {key_up(Key::Down)}},
                  "object162", "object164", "object163"},
        // Pressing an already pressed lane changes nothing.
        InputCase{"PressedThenArrow",
                  {{point_at(kRightY), button_down(Button::Right)}, {key_down(Key::Right)}},
                  "object162", "object164", "object167"},
        InputCase{"ArrowThenButtonSameFrame",
                  {{point_at(kMidY), key_down(Key::Down), button_down(Button::Middle)}},
                  "object162", "object166", "object163"},
        // A tap within one frame: pressed for that frame, as a press held for
        // one frame, then idle again.
        InputCase{"TapInOneFrame", {{key_down(Key::Left), key_up(Key::Left)}, {}}, "object162", "object164", "object163"},
        InputCase{"TapPressesForItsFrame", {{key_down(Key::Left), key_up(Key::Left)}}, "object165", "object164",
                  "object163"}),
    [](const testing::TestParamInfo<InputCase>& i) { return std::string(i.param.name); });

TEST(LaneInput, AKeyPressesEveryLaneOfItsTypeAButtonOnlyTheOneUnderThePointer) {
    test::Sim sim(room(place("object164", 200, 100) + place("object164", 200, 400)));
    sim.press(Key::Down);
    sim.frame();
    EXPECT_EQ(sim.count("object166"), 2);
    sim.release(Key::Down);
    sim.frame();
    EXPECT_EQ(sim.count("object164"), 2);
    sim.point(248, 448);
    sim.press(Button::Middle);
    sim.frame();
    ASSERT_EQ(sim.count("object166"), 1);
    EXPECT_DOUBLE_EQ(sim.one("object166")->y(), 400);
}

// Notes -------------------------------------------------------------------------------

// Notes at the middle lane's height, `gap` apart, the first one `lead` to the
// right of the lane.
std::string notes(int n, double lead, double gap, double y = kMidY + 16) {
    std::string s;
    for (int i = 0; i < n; ++i) s += place("object159", kLaneX + lead + i * gap, y);
    return s;
}

// Frames until every note has gone by the lane (notes move 15 a frame).
constexpr int kPassed = 80;

TEST(Notes, ScrollLeftAtFifteenAndNothingButAPressedLaneTakesThem) {
    // Idle lanes, ground, hazards and a form do nothing to a note; it harms
    // nothing either.
    test::Sim sim(room(idle_lanes() + notes(1, 200, 0) + place("NORMAL", kLaneX + 200, kMidY) +
                       test::ground_row(576)));
    sim.frame();
    const eng::Instance* note = sim.one("object159");
    ASSERT_NE(note, nullptr);
    EXPECT_DOUBLE_EQ(note->x(), kLaneX + 185);
    EXPECT_DOUBLE_EQ(note->hspeed(), -15);
    sim.frames(kPassed);
    EXPECT_EQ(sim.count("object159"), 1);
    EXPECT_EQ(sim.count("object164"), 1);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

struct CatchCase {
    const char* name;
    int notes;
    double gap;
    std::vector<int> press_frames;    // frames in which the arrow is pressed (and held)
    std::vector<int> release_frames;  // frames in which it is released
    int left_over;                    // notes that got by
};
void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

class Catching : public testing::TestWithParam<CatchCase> {};

TEST_P(Catching, APressCatchesOneNote) {
    const CatchCase& c = GetParam();
    test::Sim sim(room(idle_lanes() + notes(c.notes, 300, c.gap)));
    for (int f = 0; f < kPassed + 40; ++f) {
        if (std::count(c.press_frames.begin(), c.press_frames.end(), f)) sim.press(Key::Down);
        if (std::count(c.release_frames.begin(), c.release_frames.end(), f)) sim.release(Key::Down);
        sim.frame();
    }
    EXPECT_EQ(sim.count("object159"), c.left_over);
    for (const eng::Instance* n : sim.all("object159")) EXPECT_LT(n->x(), kLaneX - 64);
}

// The first note meets the lane in frame 15 (index 14 below), the second,
// 300 behind, 20 frames later.
INSTANTIATE_TEST_SUITE_P(
    Table, Catching,
    testing::Values(
        CatchCase{"Unpressed", 2, 300, {}, {}, 2},
        CatchCase{"PressedEarlyWaits", 1, 300, {0}, {}, 0},
        // Held from the start: one note caught, the next goes by.
        CatchCase{"HeldCatchesOnlyOne", 2, 300, {0}, {}, 1},
        // Released and pressed again between the notes: both caught.
        CatchCase{"PressAgainForTheNext", 2, 300, {0, 20}, {15}, 0},
        // Released before the note comes: it goes by.
        CatchCase{"ReleasedTooSoon", 1, 300, {0}, {5}, 1},
        // Two notes inside the lane at once: one press takes one of them.
        CatchCase{"TwoAtOnce", 2, 20, {0}, {}, 1}),
    [](const testing::TestParamInfo<CatchCase>& i) { return std::string(i.param.name); });

TEST(Catching, TheLaneIsIdleAgainAndStaysWhereItIs) {
    test::Sim sim(room(idle_lanes() + notes(1, 300, 0)));
    sim.press(Key::Down);
    sim.frame();
    ASSERT_EQ(sim.count("object166"), 1);
    // The note, 300 right of the lane, meets it in frame 15.
    int caught_in = -1;
    for (int f = 2; f < 30 && caught_in < 0; ++f) {
        sim.frame();
        if (sim.count("object159") == 0) caught_in = f;
    }
    EXPECT_EQ(caught_in, 15);
    EXPECT_EQ(sim.count("object166"), 0);
    const eng::Instance* lane = sim.one("object164");
    ASSERT_NE(lane, nullptr);
    EXPECT_DOUBLE_EQ(lane->x(), kLaneX);
    EXPECT_DOUBLE_EQ(lane->y(), kMidY);
}

TEST(Catching, EachLaneCatchesOnlyAtItsHeight) {
    // A note on the left lane's row goes by the pressed middle and right lanes.
    test::Sim sim(room(idle_lanes() + notes(1, 300, 0, kLeftY + 16)));
    sim.press(Key::Down), sim.press(Key::Right);
    sim.frames(kPassed);
    EXPECT_EQ(sim.count("object159"), 1);
    EXPECT_EQ(sim.count("object166"), 1);
    EXPECT_EQ(sim.count("object167"), 1);
}

// Left button on a note: pressed on it, held on it, or released on it.
struct ClickCase {
    const char* name;
    std::vector<std::vector<Act>> frames;  // Point with x = -1 means: at the note
    bool removed;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

Act at_note() { return {Act::Point, 0, -1, -1}; }

class NoteClick : public testing::TestWithParam<ClickCase> {};

TEST_P(NoteClick, TheLeftButtonOnANoteRemovesIt) {
    const ClickCase& c = GetParam();
    test::Sim sim(room(idle_lanes() + notes(1, 600, 0)));
    for (const auto& f : c.frames) {
        for (Act a : f) {
            if (a.kind == Act::Point && a.x < 0) {
                // The note's middle where the input phase will see it.
                const eng::Instance* n = sim.one("object159");
                ASSERT_NE(n, nullptr);
                a.x = n->x() + 32;
                a.y = n->y() + 32;
            }
            queue(sim, a);
        }
        sim.frame();
    }
    EXPECT_EQ(sim.count("object159"), c.removed ? 0 : 1);
    EXPECT_EQ(sim.count("object164"), 1);  // no lane involved
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoteClick,
    testing::Values(ClickCase{"PressedOn", {{at_note(), button_down(Button::Left)}}, true},
                    ClickCase{"PressedElsewhere", {{point_nowhere(), button_down(Button::Left)}}, false},
                    ClickCase{"HeldOnto",
                              {{point_nowhere(), button_down(Button::Left)}, {at_note()}}, true},
                    ClickCase{"ReleasedOn",
                              {{point_nowhere(), button_down(Button::Left)}, {at_note(), button_up(Button::Left)}},
                              true},
                    ClickCase{"PointerOnlyHovers", {{at_note()}}, false},
                    ClickCase{"OtherButtons", {{at_note(), button_down(Button::Middle), button_down(Button::Right)}},
                              false}),
    [](const testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

// Missed notes at the walls --------------------------------------------------------

// A note on the wall's edge (it overlaps after the first frame's motion) and
// a second note far right that shows whether the room started again.
std::string at_wall(const char* wall) {
    return place(wall, -64, 0) + place("object159", 0, 300) + place("object159", 1000, 100);
}

double sentinel_x(test::Sim& sim) {
    double x = -1e9;
    for (const eng::Instance* n : sim.all("object159")) x = std::max(x, n->x());
    return x;
}

TEST(MissedNote, AtTheNormalWallRestartsTheRoomWithNoDeath) {
    test::Sim sim(room(at_wall("reinicio") + place("NORMAL", 320, 516) + test::ground_row(576)));
    sim.w->lives = 4;
    const std::vector<std::string> ev = sim.frame();
    // Restarted at the end of the frame: the sentinel is back where the room put it.
    EXPECT_DOUBLE_EQ(sentinel_x(sim), 1000);
    EXPECT_EQ(sim.count("object159"), 2);
    EXPECT_EQ(sim.w->lives, 4);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
    // No marker, no sound stopped or played, nothing loaded.
    for (const std::string& e : ev) {
        EXPECT_NE(e.rfind("{\"sound\"", 0), 0u) << e;
        EXPECT_NE(e.rfind("{\"load\"", 0), 0u) << e;
    }
    EXPECT_EQ(sim.count("NORMAL"), 1);
}

TEST(MissedNote, AtTheReloadWallRestartsAndReloadsTheAutomaticCheckpoint) {
    test::Sim sim(room(at_wall("object238")));
    sim.w->score = 3;
    sim.w->save("SAVEG");
    sim.w->score = 5;
    sim.w->lives = 2;
    const std::vector<std::string> ev = sim.frame();
    EXPECT_EQ(count_event(ev, R"({"load":"SAVEG"})"), 1);
    EXPECT_EQ(sim.w->score, 3);
    EXPECT_EQ(sim.w->lives, 0);  // what the slot holds
    EXPECT_DOUBLE_EQ(sentinel_x(sim), 1000);
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
}

TEST(MissedNote, AtTheReloadWallWithNothingSavedJustRestarts) {
    test::Sim sim(room(at_wall("object238")));
    sim.w->score = 5;
    sim.frame();
    EXPECT_EQ(sim.w->score, 5);
    EXPECT_DOUBLE_EQ(sentinel_x(sim), 1000);
}

TEST(MissedNote, ThePracticeWallLetsItPass) {
    test::Sim sim(room(at_wall("REINCIO_D_EPRACVTICA")));
    sim.frames(3);
    EXPECT_EQ(sim.count("object159"), 2);
    EXPECT_DOUBLE_EQ(sentinel_x(sim), 1000 - 3 * 15);
    EXPECT_EQ(sim.w->lives, 0);
}

TEST(MissedNote, FrozenByADeathItWaitsButTheMarkerStillRestarts) {
    // The death marker stops every note with the rest of the level.
    test::Sim sim(room(place("NORMAL", 320, 516) + test::ground_row(576) + place("O_PICO_RARO", 360, 512) +
                       notes(1, 600, 0) + place("reinicio", -200, 0)));
    sim.frame();
    ASSERT_EQ(sim.count(game::name::kDeathMarker), 1);
    const double x = sim.one("object159")->x();
    sim.frames(5);
    EXPECT_DOUBLE_EQ(sim.one("object159")->x(), x);
}

// Silent remover ----------------------------------------------------------------------

enum Reaction { Vanishes, Stays };

struct RemoverCase {
    std::string type;
    Reaction reaction;
};
void PrintTo(const RemoverCase& c, std::ostream* os) { *os << c.type; }

std::vector<RemoverCase> remover_cases() {
    std::vector<RemoverCase> v;
    for (const std::string& f : game::trigger_form_names()) v.push_back({f, Vanishes});
    for (const char* f : {"object162", "object163", "object165", "object167", "TELEP_INVISIBLOE"})
        v.push_back({f, Vanishes});
    // Hang states and placeholders have no reaction to it.
    for (const char* f : {"PERSONAJE_NEW", "MINI_NORMAL__NEW", "ANTIPEROSNAJE_NEW", "MINI_ANTI_NORMAL_NEW",
                          "object156", "object157", "object158", "INICIO_TELEPO_", "INICIO_TELEP_INVISIBLE"})
        v.push_back({f, Stays});
    return v;
}

class SilentRemover : public testing::TestWithParam<RemoverCase> {};

TEST_P(SilentRemover, TakesFormsAndLanesQuietlyAndStays) {
    const RemoverCase& c = GetParam();
    const auto [mx, my] = flying::mask_centre(c.type);
    test::Sim sim(room(place(c.type, 320, 300) + centred(game::name::kSilentRemover, 320 + mx, 300 + my)));
    const eng::Id id = sim.all(c.type.c_str())[0]->id();
    const std::vector<std::string> ev = sim.frame();
    EXPECT_EQ(sim.w->exists(id), c.reaction == Stays);
    EXPECT_EQ(sim.count(game::name::kSilentRemover), 1);
    test::expect_no_death(sim);
    EXPECT_TRUE(ev.empty());
    EXPECT_EQ(sim.w->lives, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SilentRemover, testing::ValuesIn(remover_cases()),
                         [](const testing::TestParamInfo<RemoverCase>& i) { return std::string(i.param.type); });

TEST(SilentRemover, OneRemoverTakesSeveralLanesAndTheLevelScrollsOn) {
    test::Sim sim(room(place("object162", 400, 300) + place("object166", 400, 340) +
                       place(game::name::kSilentRemover, 415, 330) + place("O_PISO_01", 1000, 576)));
    sim.frame();
    EXPECT_EQ(sim.count("object162") + sim.count("object166"), 0);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("O_PISO_01")->x(), 1000 - 2 * 15);
    EXPECT_DOUBLE_EQ(sim.one(game::name::kSilentRemover)->x(), 415 - 2 * 15);
}

// A whole section --------------------------------------------------------------------

std::string placeholders_at_lanes() {
    return place("object156", kLaneX, kLeftY) + place("object157", kLaneX, kMidY) +
           place("object158", kLaneX, kRightY);
}

TEST(GuitarSection, CatchThreeMissOneAndTheRoomStartsOver) {
    test::Sim sim(room(place("NORMAL", 320, 516) + test::ground_row(576) + place("INICIO_GUITAR", 335, 400) +
                       placeholders_at_lanes() + place("object159", 1200, kLeftY + 16) +
                       place("object159", 1400, kMidY + 16) + place("object159", 1600, kRightY + 16) +
                       place("object159", 2000, kMidY + 16) + place("reinicio", -64, 0)));
    sim.frame();
    ASSERT_EQ(sim.count("NORMAL"), 0);
    ASSERT_EQ(sim.count("object164"), 1);
    sim.press(Key::Left), sim.press(Key::Down), sim.press(Key::Right);
    sim.frame();
    EXPECT_EQ(sim.count("object165") + sim.count("object166") + sim.count("object167"), 3);
    // By frame 112 the first three are caught and every lane is idle; the
    // fourth reaches the wall in frame 134 (at x = -10).
    sim.frames(110);
    EXPECT_EQ(sim.count("object159"), 1);
    EXPECT_EQ(sim.count("object162") + sim.count("object164") + sim.count("object163"), 3);
    int restarted_in = -1;
    for (int f = 113; f < 160 && restarted_in < 0; ++f) {
        sim.frame();
        if (sim.count("NORMAL") == 1) restarted_in = f;
    }
    EXPECT_EQ(restarted_in, 134);
    EXPECT_EQ(sim.w->lives, 0);
    EXPECT_EQ(sim.count("object159"), 4);
    EXPECT_EQ(sim.count("object157"), 1);
    EXPECT_EQ(sim.count("INICIO_GUITAR"), 1);
}

} // namespace
