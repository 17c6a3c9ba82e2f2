// Background triggers: each changer's image, the random colour's range and
// repeatability, the partner set, and that every one acts once and goes.
#include "tests/game/look_triggers.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

namespace {

using looks::place;

struct Changer {
    const char* type;
    int image;
};

void PrintTo(const Changer& c, std::ostream* os) { *os << c.type; }

const Changer kChangers[] = {
    {"CAMBIAR_ROJO_BG", 0}, {"CAMBIAR_MORADO_BG", 1}, {"CAMBIAR_ROSA_BG", 3}, {"CAMBIAR_AZUL_BG", 4},
    {"CAMBIAR_VERDE_BG", 5}, {"CAMBIAR_NEGRO_BG", 6}, {"CAMBIAR_RAYAS", 7},   {"CAMBIAR_WISES", 8},
};

constexpr const char* kRandom = "COLOR_ALEATORIO";

// The room starts on image 2 (which no changer sets) and a colour that no
// draw can give (every drawn colour has channels of at least 53).
const std::string kBackground = "background 2 1\n";
constexpr int kRoomImage = 2;
constexpr int32_t kRoomColour = 1;

// Every colour the random trigger may draw: hues 0 to 180 at saturation and
// value 180.
std::set<int32_t> drawable() {
    std::set<int32_t> s;
    for (int h = 0; h <= 180; ++h) s.insert(eng::hsv_colour(h, 180, 180));
    return s;
}

class BackgroundChanger : public testing::TestWithParam<Changer> {};

// One frame on the changer: its image, the colour left alone, the changer
// gone; with no trigger form on it, nothing at all.
TEST_P(BackgroundChanger, SetsItsImageOnceForItsPartners) {
    const Changer& c = GetParam();
    for (const std::string& f : looks::all_forms()) {
        SCOPED_TRACE(f);
        if (!looks::defined(f)) continue;
        const bool partner = !looks::never_partner(f);
        test::Sim sim(looks::form_and_trigger(f, c.type, "", kBackground));
        sim.frame();
        EXPECT_EQ(sim.w->background, partner ? c.image : kRoomImage);
        EXPECT_EQ(sim.w->background_colour, kRoomColour);
        EXPECT_EQ(sim.count(c.type), partner ? 0 : 1);
        if (partner) continue;
        // Passed by: it scrolls on, still waiting.
        EXPECT_DOUBLE_EQ(sim.one(c.type)->x(), looks::kFormX);
        EXPECT_DOUBLE_EQ(sim.one(c.type)->hspeed(), -game::kScrollSpeed);
    }
}

// A changer whose image is already shown is still spent.
TEST_P(BackgroundChanger, SameImageStillRemovesIt) {
    const Changer& c = GetParam();
    test::Sim sim(looks::form_and_trigger("NORMAL", c.type, "", "background " + std::to_string(c.image) + " 0\n"));
    sim.frame();
    EXPECT_EQ(sim.w->background, c.image);
    EXPECT_EQ(sim.count(c.type), 0);
}

INSTANTIATE_TEST_SUITE_P(Changers, BackgroundChanger, testing::ValuesIn(kChangers),
                         [](const testing::TestParamInfo<Changer>& i) { return std::string(i.param.type); });

// The wave and the anti-wave on one changer in one frame: it acts once.
// Two changers reaching the cube in one frame: both act and both go.
TEST(BackgroundChangers, TwoAtOnce) {
    {
        test::Sim sim(looks::form_and_trigger("object25", "CAMBIAR_VERDE_BG", place("object228", looks::kFormX, 400),
                                              kBackground));
        sim.frame();
        EXPECT_EQ(sim.w->background, 5);
        EXPECT_EQ(sim.count("CAMBIAR_VERDE_BG"), 0);
    }
    {
        test::Sim sim(looks::form_and_trigger("NORMAL", "CAMBIAR_ROJO_BG",
                                              place("CAMBIAR_AZUL_BG", looks::kTriggerX, 0), kBackground));
        sim.frame();
        EXPECT_TRUE(sim.w->background == 0 || sim.w->background == 4) << sim.w->background;
        EXPECT_EQ(sim.count("CAMBIAR_ROJO_BG"), 0);
        EXPECT_EQ(sim.count("CAMBIAR_AZUL_BG"), 0);
    }
}

// After a restart the room's own image is back and the changer stands again,
// unspent, where it was placed.
TEST(BackgroundChangers, RestartBringsBackTheRoomsImage) {
    test::Sim sim(looks::form_and_trigger("NORMAL", "CAMBIAR_RAYAS", "", kBackground));
    sim.frame();
    ASSERT_EQ(sim.w->background, 7);
    sim.w->room_restart();
    sim.frame();
    EXPECT_EQ(sim.w->background, kRoomImage);
    ASSERT_EQ(sim.count("CAMBIAR_RAYAS"), 1);
    EXPECT_DOUBLE_EQ(sim.one("CAMBIAR_RAYAS")->x(), looks::kTriggerX);
    sim.frame();
    EXPECT_EQ(sim.w->background, 7);
}

// The random colour trigger: a drawable colour for its partners, once, the
// image left alone.
TEST(RandomColour, DrawsOnceForItsPartners) {
    const std::set<int32_t> colours = drawable();
    for (const std::string& f : looks::all_forms()) {
        SCOPED_TRACE(f);
        if (!looks::defined(f)) continue;
        const bool partner = !looks::never_partner(f);
        test::Sim sim(looks::form_and_trigger(f, kRandom, "", kBackground));
        sim.frame();
        EXPECT_EQ(sim.w->background, kRoomImage);
        EXPECT_EQ(sim.count(kRandom), partner ? 0 : 1);
        if (partner) {
            EXPECT_EQ(colours.count(sim.w->background_colour), 1u) << sim.w->background_colour;
        } else {
            EXPECT_EQ(sim.w->background_colour, kRoomColour);
        }
    }
}

// Headless runs repeat: the same world seed gives the same colour. Two forms
// on the trigger in one frame draw once (the colour of a one-form run).
TEST(RandomColour, RepeatableAndDrawnOnce) {
    auto colour_of = [](const std::string& extra) {
        test::Sim sim(looks::form_and_trigger("object25", kRandom, extra, kBackground));
        sim.frame();
        EXPECT_EQ(sim.count(kRandom), 0);
        return sim.w->background_colour;
    };
    const int32_t one = colour_of("");
    EXPECT_NE(one, kRoomColour);
    EXPECT_EQ(colour_of(""), one);
    EXPECT_EQ(colour_of(place("object228", looks::kFormX, 400)), one);
}

// The draw follows the world's random source: different seeds give
// different colours, the same seed the same one.
TEST(RandomColour, FollowsTheWorldsSeed) {
    std::set<int32_t> seen;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        int32_t c[2];
        for (int run = 0; run < 2; ++run) {
            test::Sim sim(looks::form_and_trigger("NORMAL", kRandom, "", kBackground));
            sim.w->randomize(seed);
            sim.frame();
            c[run] = sim.w->background_colour;
        }
        EXPECT_EQ(c[0], c[1]);
        seen.insert(c[0]);
    }
    EXPECT_GT(seen.size(), 10u);
}

// Many draws (the trigger's touch run again and again on fresh instances):
// only drawable colours, both ends of the hue range among them, the
// strongest channel always 180 and the weakest 53.
TEST(RandomColour, RangeIncludesBothEnds) {
    test::Sim sim(looks::form_and_trigger("NORMAL", "O_PMC", "", kBackground));
    const eng::TypeId t = game::T(kRandom);
    const auto& handlers = game::registry().def(t).collisions;
    ASSERT_FALSE(handlers.empty());
    const std::set<int32_t> colours = drawable();
    std::set<int32_t> drawn;
    for (int i = 0; i < 5000; ++i) {
        const eng::Id id = sim.w->create(t, 2000, 0);
        handlers.front().fn(*sim.w, id, sim.one("NORMAL")->id());
        ASSERT_FALSE(sim.w->exists(id));
        const int32_t c = sim.w->background_colour;
        ASSERT_EQ(colours.count(c), 1u) << c;
        const int hi = std::max({eng::colour_red(c), eng::colour_green(c), eng::colour_blue(c)});
        const int lo = std::min({eng::colour_red(c), eng::colour_green(c), eng::colour_blue(c)});
        EXPECT_EQ(hi, 180);
        EXPECT_EQ(lo, 53);
        drawn.insert(c);
    }
    EXPECT_EQ(drawn.count(eng::hsv_colour(0, 180, 180)), 1u);    // red
    EXPECT_EQ(drawn.count(eng::hsv_colour(180, 180, 180)), 1u);  // just past blue
    EXPECT_EQ(eng::hsv_colour(0, 180, 180), eng::make_colour(180, 53, 53));
}

// At the fastest scroll the smallest form still meets every background
// trigger, whatever the phase of the scroll.
TEST(BackgroundGeometry, FiresAtTheFastestScroll) {
    std::vector<std::string> types{kRandom};
    for (const Changer& c : kChangers) types.push_back(c.type);
    for (const std::string& type : types) {
        for (int phase = 0; phase < 41; ++phase) {
            SCOPED_TRACE(type + " phase " + std::to_string(phase));
            test::Sim sim("room T\nsize 1280 720\n" + kBackground + place("ROBOT_VERSION_3", looks::kFormX, 544) +
                          test::ground_row(576, "O_PMC") + place(type, 600 + phase, 0));
            game::set_scroll_motion(*sim.w, 180, 41);
            sim.frames(12);
            EXPECT_EQ(sim.count(type.c_str()), 0);
        }
    }
}

} // namespace
