// Waves: constant-speed rise and dive, sprites, wave trails, the steep waves'
// landing, and each wave's reactions, including the wave pair's removal of
// each other.
#include "tests/game/flying_room.h"

#include "objects/player/form_rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::Button;
using eng::Key;
using flying::centred;
using test::expect_died;
using test::expect_no_death;
using flying::moves;
using test::place;
using test::room;

constexpr const char* kRising = "RISING_WAVE_TRAIL";
constexpr const char* kFalling = "FALLING_WAVE_TRAIL";
constexpr int kSize = 40;

struct WaveInfo {
    const char* type;
    double released_move;  // per frame, positive is down
    const char* held_sprite;
    const char* released_sprite;
    double trail_speed;
};

constexpr WaveInfo kWaves[] = {
    {"object25", 13, "S_PLAYER_05", "S_PLAYER_06", 30},
    {"object228", -10, "sprite219", "sprite218", 30},
    {"object168", 30, "sprite118", "sprite119", 30},
    {"object291", 60, "sprite264", "sprite263", 10},
};

using test::sprite_of;

enum class Input { Key, Mouse };

void press(test::Sim& sim, Input i) {
    if (i == Input::Key) sim.press(Key::Up); else sim.press(Button::Left);
}
void release(test::Sim& sim, Input i) {
    if (i == Input::Key) sim.release(Key::Up); else sim.release(Button::Left);
}

// Held for three frames, then released: the held way in exactly the held
// frames, the released way from the frame of the release on; the held sprite
// while held, the released one after.
class WaveMotion : public testing::TestWithParam<std::tuple<int, Input>> {};
void PrintTo(const std::tuple<int, Input>& p, std::ostream* os) {
    *os << kWaves[std::get<0>(p)].type << (std::get<1>(p) == Input::Key ? " by key" : " by mouse");
}

TEST_P(WaveMotion, HeldThreeFramesThenReleased) {
    const WaveInfo& k = kWaves[std::get<0>(GetParam())];
    const Input input = std::get<1>(GetParam());
    test::Sim sim(room(place(k.type, 320, 340)));
    EXPECT_EQ(sprite_of(sim.one(k.type)), k.released_sprite);  // before any input
    sim.frame();  // a placed wave has no motion until its first end step
    EXPECT_DOUBLE_EQ(sim.one(k.type)->y(), 340);

    press(sim, input);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moves(sim, k.type, 1), std::vector<double>{-k.released_move}) << "held frame " << i;
        const eng::Instance* w = sim.one(k.type);
        EXPECT_EQ(sprite_of(w), k.held_sprite);
        EXPECT_DOUBLE_EQ(w->image_speed(), 1);
        EXPECT_DOUBLE_EQ(w->hspeed(), 0);
        EXPECT_DOUBLE_EQ(w->gravity(), 0);
    }
    release(sim, input);
    EXPECT_EQ(moves(sim, k.type, 3), std::vector<double>(3, k.released_move));
    EXPECT_EQ(sprite_of(sim.one(k.type)), k.released_sprite);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveMotion,
                         testing::Combine(testing::Range(0, 4), testing::Values(Input::Key, Input::Mouse)));

TEST(Wave, KeyAndButtonHeldTogetherMoveAsOne) {
    test::Sim sim(room(place("object25", 320, 340)));
    sim.frame();
    sim.press(Key::Up);
    sim.press(Button::Left);
    EXPECT_EQ(moves(sim, "object25", 2), (std::vector<double>{-13, -13}));
    sim.release(Key::Up);  // the button alone still holds it
    EXPECT_EQ(moves(sim, "object25", 1), std::vector<double>{-13});
    sim.release(Button::Left);
    EXPECT_EQ(moves(sim, "object25", 1), std::vector<double>{13});
}

// Which wave trail a frame leaves looks only at the left button.
struct TrailCase {
    int wave;
    bool key_down, button_down;
    const char* trail;
};

class WaveTrail : public testing::TestWithParam<TrailCase> {};
void PrintTo(const TrailCase& c, std::ostream* os) {
    *os << kWaves[c.wave].type << (c.key_down ? " key" : "") << (c.button_down ? " button" : "")
        << (c.key_down || c.button_down ? " held" : " released");
}

TEST_P(WaveTrail, OneTrailWhereTheWaveStood) {
    const TrailCase& c = GetParam();
    const WaveInfo& k = kWaves[c.wave];
    test::Sim sim(room(place(k.type, 320, 340)));
    sim.frame();
    const int before = sim.count(kRising) + sim.count(kFalling);
    const double y = sim.one(k.type)->y();
    if (c.key_down) sim.press(Key::Up);
    if (c.button_down) sim.press(Button::Left);
    sim.frame();
    EXPECT_EQ(sim.count(kRising) + sim.count(kFalling), before + 1);
    const auto made = sim.all(c.trail);
    ASSERT_FALSE(made.empty());
    const eng::Instance* t = made.back();
    EXPECT_DOUBLE_EQ(t->y(), y);
    EXPECT_DOUBLE_EQ(t->x(), 320 - k.trail_speed);
    EXPECT_DOUBLE_EQ(t->speed(), k.trail_speed);
    EXPECT_DOUBLE_EQ(t->direction(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaveTrail,
    testing::Values(
        // The wave: rising trail only with the button, even while the key lifts it.
        TrailCase{0, false, false, kFalling}, TrailCase{0, true, false, kFalling},
        TrailCase{0, false, true, kRising}, TrailCase{0, true, true, kRising},
        // The anti-wave: the other way round.
        TrailCase{1, false, false, kRising}, TrailCase{1, true, false, kRising},
        TrailCase{1, false, true, kFalling},
        // The steep waves as the wave; the steepest one's trails move at 10.
        TrailCase{2, false, false, kFalling}, TrailCase{2, false, true, kRising},
        TrailCase{3, false, false, kFalling}, TrailCase{3, true, false, kFalling},
        TrailCase{3, false, true, kRising}));

// The steep waves close in on the ground at 12 a frame once their speed would
// carry them into it, then rest against it.
struct LandCase {
    int wave;
    bool ceiling;  // held towards a ceiling instead of released onto a floor
    std::vector<double> gaps;
};

class WaveLanding : public testing::TestWithParam<LandCase> {};
void PrintTo(const LandCase& c, std::ostream* os) { *os << kWaves[c.wave].type << (c.ceiling ? " to a ceiling" : " to a floor"); }

TEST_P(WaveLanding, GapFrameByFrame) {
    const LandCase& c = GetParam();
    const WaveInfo& k = kWaves[c.wave];
    // 50 pixels of air between the wave and the ground.
    const double y = c.ceiling ? 64 + 50 : 576 - kSize - 50;
    test::Sim sim(room(test::ground_row(c.ceiling ? 0 : 576) + place(k.type, 320, y)));
    sim.frame();
    if (c.ceiling) sim.press(Key::Up);
    std::vector<double> gaps;
    for (size_t i = 0; i < c.gaps.size(); ++i) {
        sim.frame();
        const eng::Instance* w = sim.one(k.type);
        ASSERT_NE(w, nullptr);
        gaps.push_back(c.ceiling ? w->y() - 64 : 576 - (w->y() + kSize));
    }
    EXPECT_EQ(gaps, c.gaps);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 0);

    // Pressing (or letting go) lifts it off at once at full speed.
    if (c.ceiling) sim.release(Key::Up); else sim.press(Key::Up);
    EXPECT_EQ(moves(sim, k.type, 1), std::vector<double>{c.ceiling ? k.released_move : -k.released_move});
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaveLanding,
    testing::Values(LandCase{3, false, {38, 26, 14, 2, 0, 0, 0}}, LandCase{2, false, {20, 8, 0, 0}},
                    LandCase{2, true, {20, 8, 0, 0}}, LandCase{3, true, {38, 26, 14, 2, 0, 0}}));

// What each wave does on touching each partner, as one table: one row per
// partner, one column per wave.
enum Outcome { Pass, Die, DieTwin, Land, Vanish };

struct PartnerRow {
    std::string partner;
    Outcome wave, anti, steep, steepest;
};
void PrintTo(const std::tuple<PartnerRow, int>& p, std::ostream* os) {
    *os << kWaves[std::get<1>(p)].type << " on " << std::get<0>(p).partner;
}

std::vector<PartnerRow> partner_rows() {
    std::vector<PartnerRow> rows = {
        // The anti-wave has no handler for the shot: it passes through.
        {game::name::kPacmanShot, Die, Pass, Die, Die},
        {"O_PICO_RARO", DieTwin, DieTwin, Die, Die},
        {"O_PICO_GIGANTE", DieTwin, DieTwin, Die, Die},
        {"O_PICO_02", DieTwin, DieTwin, Die, Die},
        {"O_PICO_PEQUE", Die, DieTwin, Die, Die},
        {"O_SANGRE_NEGRA", Die, DieTwin, Die, Die},
        {"O_DARK_PACMAN", Die, DieTwin, Die, Die},
        // No wave but the anti-wave has a handler for O_PICO_05: they pass through.
        {"O_PICO_05", Pass, Die, Pass, Pass},
        {"O_PISO_01", DieTwin, DieTwin, Land, Land},
        {"O_PISO_INVISIBLE", Die, Die, Die, Land},
        {"death_sufle", Vanish, Vanish, Vanish, Vanish},
    };
    // Every other hazard kills all four waves, and the steep waves land on
    // every other ground piece, so a new hazard or piece is held to that
    // without a row of its own.
    const auto listed = [&](const std::string& n) {
        return std::any_of(rows.begin(), rows.end(), [&](const PartnerRow& r) { return r.partner == n; });
    };
    const eng::Registry& reg = game::registry();
    for (eng::TypeId t : game::group_of(reg, game::group::kHazards))
        if (!listed(reg.name(t))) rows.push_back({reg.name(t), Die, Die, Die, Die});
    for (eng::TypeId t : game::group_of(reg, game::group::kGround))
        if (!listed(reg.name(t))) rows.push_back({reg.name(t), Die, Die, Land, Land});
    return rows;
}

class WavePartner : public testing::TestWithParam<std::tuple<PartnerRow, int>> {};

TEST_P(WavePartner, Reaction) {
    const PartnerRow& row = std::get<0>(GetParam());
    const int wi = std::get<1>(GetParam());
    const WaveInfo& k = kWaves[wi];
    const Outcome want = std::array<Outcome, 4>{row.wave, row.anti, row.steep, row.steepest}[size_t(wi)];

    // The wave under test, and a wave and an anti-wave well away from it
    // (only one of them when the one under test is itself of the pair).
    std::string body = place(k.type, 320, 340) + centred(row.partner, 320 + kSize / 2.0, 340 + kSize / 2.0);
    if (wi != 0) body += place("object25", 800, 340);
    if (wi != 1) body += place("object228", 1000, 340);
    const int others = wi < 2 ? 1 : 2;
    test::Sim sim(room(body));
    sim.frame();

    const int waves = sim.count("object25") + sim.count("object228") + sim.count("object168") +
                      sim.count("object291");
    switch (want) {
    case Pass:
    case Land:
        EXPECT_EQ(sim.count(k.type), 1);
        expect_no_death(sim);
        EXPECT_EQ(waves, 1 + others);
        break;
    case Die:
    case DieTwin:
        expect_died(sim, k.type, 320, 340);
        // The twin goes with it, leaving neither marker nor effect of its own.
        EXPECT_EQ(waves, want == DieTwin ? 0 : others);
        break;
    case Vanish:
        EXPECT_EQ(sim.count(k.type), 0);
        expect_no_death(sim);
        EXPECT_EQ(waves, others);  // removes no other wave
        break;
    }
}

std::string partner_case_name(const testing::TestParamInfo<std::tuple<PartnerRow, int>>& info) {
    return std::get<0>(info.param).partner + "_" + kWaves[std::get<1>(info.param)].type;
}

INSTANTIATE_TEST_SUITE_P(Table, WavePartner,
                         testing::Combine(testing::ValuesIn(partner_rows()), testing::Range(0, 4)),
                         partner_case_name);

TEST(WavePair, SurvivorOfASingleDeathPlaysOnAndDiesWithASecondMarker) {
    // The wave dies on the small spike, which spares the anti-wave; a red
    // nebula waits below the anti-wave.
    test::Sim sim(room(place("object25", 320, 340) + centred("O_PICO_PEQUE", 340, 360) +
                       place("object228", 800, 340) + centred("O_NEBULUS_ROJO", 820, 480)));
    sim.frame();
    EXPECT_EQ(sim.count("object25"), 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 1);
    ASSERT_EQ(sim.count("object228"), 1);

    // It still answers the input: held, it dives at 10.
    sim.press(Key::Up);
    EXPECT_EQ(moves(sim, "object228", 1), std::vector<double>{10});
    for (int i = 0; i < 20 && sim.count("object228") > 0; ++i) sim.frame();
    EXPECT_EQ(sim.count("object228"), 0);
    EXPECT_EQ(sim.count("O_MUERTE_01"), 2);
}

TEST(WavePair, BothAnswerTheSameInputInOppositeDirections) {
    test::Sim sim(room(place("object25", 320, 340) + place("object228", 800, 340)));
    sim.frame();
    sim.press(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("object25")->y(), 340 - 13);
    EXPECT_DOUBLE_EQ(sim.one("object228")->y(), 340 + 10);
    sim.release(Button::Left);
    sim.frame();
    EXPECT_DOUBLE_EQ(sim.one("object25")->y(), 340);
    EXPECT_DOUBLE_EQ(sim.one("object228")->y(), 340);
}

TEST(WaveTrails, ClearedByTheNormalRestartWallOnly) {
    // Each trail stands still on the middle of a wall's collision box.
    const auto [nx, ny] = flying::mask_centre("reinicio");
    const auto [px, py] = flying::mask_centre("REINCIO_D_EPRACVTICA");
    test::Sim sim(room(place("reinicio", 0, 0) + centred(kRising, nx, ny) + centred(kFalling, nx, ny) +
                       place("REINCIO_D_EPRACVTICA", 0, 1000) + centred(kRising, px, 1000 + py)));
    sim.frame();
    const auto left = sim.all(kRising);
    ASSERT_EQ(left.size(), 1u);  // the one at the practice wall stays
    EXPECT_GT(left[0]->y(), 1000);
    EXPECT_EQ(sim.count(kFalling), 0);
}

} // namespace
