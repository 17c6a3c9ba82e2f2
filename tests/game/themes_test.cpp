// Colour themes: every theme's palette on every themed type, the partner
// sets, the repeat in every frame of an overlap, which theme wins, and what a
// restart and a load do to the colours.
#include "tests/game/look_triggers.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using looks::place;

constexpr int kThemes = 8;
constexpr const char* kTheme[kThemes] = {"TEMA_MORADO", "TEMA_NEGRO",    "TEMA_VERDE", "TEMA_ROJISO",
                                         "TEMA_AMARILLO", "TEMA_LILA", "TEMA_AZUL",  "TEMA_ROSA"};
// The one trigger form each theme lets pass.
constexpr const char* kPasses[kThemes] = {"object291", nullptr, nullptr, nullptr, nullptr, nullptr, "nave_locasss", nullptr};

struct Entry {
    int32_t colour;  // -1: the palette leaves the type alone
    int red, green, blue;
    bool named() const { return colour >= 0; }
};
constexpr Entry kNo{-1, 0, 0, 0};

struct Themed {
    const char* type;
    Entry entry[kThemes];  // in the order of kTheme
};

// Colour as stored, then red, green and blue as the designers wrote them.
// clang-format off
const Themed kPalettes[] = {
    {"O_PISO_01", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {65280, 0, 255, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PMG", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {65280, 0, 255, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"PAFANTASMA_VOLADOR", {{16744576, 128, 128, 255}, {8421504, 128, 128, 128}, {16711680, 0, 0, 255}, {10485760, 0, 0, 160}, {16744448, 0, 128, 255}, {8388863, 255, 0, 128}, {16776960, 0, 255, 255}, {16744703, 255, 128, 255}}},
    {"object123", {{8388672, 64, 0, 128}, {255, 255, 0, 0}, {65280, 0, 255, 0}, {10485760, 0, 0, 160}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PICO_02", {{16711935, 255, 0, 255}, {8388672, 64, 0, 128}, {8847104, 0, 255, 134}, {8388863, 255, 0, 128}, {8404992, 0, 64, 128}, {255, 255, 0, 0}, {16776960, 0, 255, 255}, {255, 255, 0, 0}}},
    {"object188", {{8388863, 255, 0, 128}, {64, 64, 0, 0}, {12615680, 0, 128, 192}, {128, 128, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16450767, 207, 4, 251}}},
    {"CORAZON_GRANDE", {{65535, 255, 255, 0}, {8421504, 128, 128, 128}, {16744576, 128, 128, 255}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16744703, 255, 128, 255}, {16711808, 128, 0, 255}, {255, 255, 0, 0}}},
    {"LLAMAS_01", {{16739510, 182, 108, 255}, {4194368, 64, 0, 64}, {16776960, 0, 255, 255}, {8421631, 255, 128, 128}, {16744703, 255, 128, 255}, {16711935, 255, 0, 255}, {16777088, 128, 255, 255}, {255, 255, 0, 0}}},
    {"PENTAGONO", {{12615808, 128, 128, 192}, {4194368, 64, 0, 64}, {4227072, 0, 128, 64}, {8421631, 255, 128, 128}, {16744703, 255, 128, 255}, {16711808, 128, 0, 255}, {16777088, 128, 255, 255}, {16744703, 255, 128, 255}}},
    {"PISO_ORILLA", {{10485760, 0, 0, 160}, {16777215, 255, 255, 255}, {12615935, 255, 128, 192}, {128, 128, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {10485760, 0, 0, 160}, {16711935, 255, 0, 255}}},
    {"BLOQUES", {{12615680, 0, 128, 192}, {2105376, 32, 32, 32}, {8453888, 0, 255, 128}, {8388863, 255, 0, 128}, {65535, 255, 255, 0}, {16744703, 255, 128, 255}, {255, 255, 0, 0}, {16711808, 128, 0, 255}}},
    {"ESTRELLA", {{16711808, 128, 0, 255}, {65535, 255, 255, 0}, {65535, 255, 255, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {65535, 255, 255, 0}, {65535, 255, 255, 0}}},
    {"PISO_LADO", {{16711808, 128, 0, 255}, {2105376, 32, 32, 32}, kNo, {128, 128, 0, 0}, {26214, 102, 102, 0}, {16711808, 128, 0, 255}, {8388608, 0, 0, 128}, {8388736, 128, 0, 128}}},
    {"O_PISO_INVISIBLE", {{16744448, 0, 128, 255}, {8421504, 128, 128, 128}, {8453888, 0, 255, 128}, {8388863, 255, 0, 128}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {16711808, 128, 0, 255}, {16744703, 255, 128, 255}}},
    {"O_PON_ARRIBA_IZQ", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_ARRIBA", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_ARRIBA_DERECHA", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_ABAJO", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_ABAJO_IZQ", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_ABAJO_DER", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711808, 128, 0, 255}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_IZQ_DER_ABA", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_IZQ_DER_ARRI", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_HOR", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_VER", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_IZQ", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711808, 128, 0, 255}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_DER", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_CENTRO", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PON_TODO", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {55552, 0, 217, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711808, 128, 0, 255}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_PICO_RARO", {{16744448, 0, 128, 255}, {8404992, 0, 64, 128}, {255, 255, 0, 0}, {255, 255, 0, 0}, {8716287, 255, 255, 132}, {8388863, 255, 0, 128}, {16450767, 207, 4, 251}, {16711808, 128, 0, 255}}},
    {"O_PICO_PEQUE", {{8404992, 0, 64, 128}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711935, 255, 0, 255}, {255, 255, 0, 0}, {8404992, 0, 64, 128}, {16450767, 207, 4, 251}, {12615680, 0, 128, 192}}},
    {"O_PICO_GIGANTE", {{12615680, 0, 128, 192}, {8388672, 64, 0, 128}, {255, 255, 0, 0}, {128, 128, 0, 0}, {12615680, 0, 128, 192}, {12615680, 0, 128, 192}, {255, 255, 0, 0}, {255, 255, 0, 0}}},
    {"O_DARK_PACMAN", {{16711808, 128, 0, 255}, {0, 0, 0, 0}, {4259584, 0, 255, 64}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16450767, 207, 4, 251}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"FLECHA_GRANDE", {{16776960, 0, 255, 255}, {16711680, 0, 0, 255}, {16384, 0, 64, 0}, {8388608, 0, 0, 128}, {16744576, 128, 128, 255}, {16711808, 128, 0, 255}, {16776960, 0, 255, 255}, {16711808, 128, 0, 255}}},
    {"FLECHA_PEQUE", {{16744576, 128, 128, 255}, {16711680, 0, 0, 255}, {4227072, 0, 128, 64}, {8404992, 0, 64, 128}, {16744576, 128, 128, 255}, {16711808, 128, 0, 255}, {16776960, 0, 255, 255}, {16711808, 128, 0, 255}}},
    {"WESIS_01", {{8388672, 64, 0, 128}, {8421504, 128, 128, 128}, {16777088, 128, 255, 255}, {255, 255, 0, 0}, {16744448, 0, 128, 255}, {16744703, 255, 128, 255}, {10485760, 0, 0, 160}, {16744703, 255, 128, 255}}},
    {"WESIS_02", {{8388672, 64, 0, 128}, {8421504, 128, 128, 128}, {16777088, 128, 255, 255}, {255, 255, 0, 0}, {16744448, 0, 128, 255}, {16744703, 255, 128, 255}, {10485760, 0, 0, 160}, {16744703, 255, 128, 255}}},
    {"PICO_TROLL", {{12615680, 0, 128, 192}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711935, 255, 0, 255}, {65535, 255, 255, 0}, {12615680, 0, 128, 192}, {16450767, 207, 4, 251}, {16711808, 128, 0, 255}}},
    {"O_PMM", {{16711808, 128, 0, 255}, {16777215, 255, 255, 255}, {65280, 0, 255, 0}, {255, 255, 0, 0}, {65535, 255, 255, 0}, {16711808, 128, 0, 255}, {11556864, 0, 88, 176}, {16711935, 255, 0, 255}}},
    {"O_DOBLE_01", {kNo, kNo, {255, 255, 0, 0}, kNo, kNo, kNo, kNo, kNo}},
};
// clang-format on

// What a themed type shows when no theme has reached it, and when a theme
// that leaves it out fires: its own colour (the two that paint themselves in
// every step) or the white every instance starts with.
int32_t own_colour(const std::string& type) {
    if (type == "O_DOBLE_01") return 65535;
    return eng::kWhite;
}

int theme_index(const std::string& theme) {
    for (int i = 0; i < kThemes; ++i)
        if (theme == kTheme[i]) return i;
    ADD_FAILURE() << "no theme " << theme;
    return 0;
}

int32_t colour_of(const std::string& type, int theme) {
    for (const Themed& t : kPalettes)
        if (type == t.type) return t.entry[theme].colour;
    ADD_FAILURE() << "no themed type " << type;
    return 0;
}

// Every themed type once (and two types no theme names), in rows above the
// cube's path, far enough right that nothing reaches the cube.
std::string themed_instances() {
    std::string s;
    int i = 0;
    for (const Themed& t : kPalettes) {
        s += place(t.type, 700 + (i % 10) * 70, (i / 10) * 70);
        ++i;
    }
    s += place("O_PMC", 700, 300) + place("O_DOBLE_02", 800, 300);
    return s;
}

TEST(ThemeTable, StoredColoursMatchTheirChannels) {
    for (const Themed& t : kPalettes)
        for (int i = 0; i < kThemes; ++i)
            if (t.entry[i].named()) {
                const Entry& e = t.entry[i];
                EXPECT_EQ(e.colour, eng::make_colour(e.red, e.green, e.blue)) << t.type << " under " << kTheme[i];
            }
}

class ThemePalette : public testing::TestWithParam<int> {};

// One frame of a cube on the trigger: every type the palette names has the
// palette's colour at full opacity, the rest their own; the trigger, the
// form and the unthemed types are untouched.
TEST_P(ThemePalette, ColoursEveryThemedType) {
    const int th = GetParam();
    test::Sim sim(looks::form_and_trigger("NORMAL", kTheme[th], themed_instances()));
    sim.frame();
    int named = 0;
    for (const Themed& t : kPalettes) {
        SCOPED_TRACE(t.type);
        const eng::Instance* in = sim.one(t.type);
        ASSERT_NE(in, nullptr);
        named += t.entry[th].named();
        EXPECT_EQ(in->blend(), t.entry[th].named() ? t.entry[th].colour : own_colour(t.type));
        EXPECT_DOUBLE_EQ(in->alpha(), 1);
    }
    EXPECT_EQ(named, 38);
    EXPECT_EQ(sim.one("O_PMC")->blend(), eng::kWhite);
    EXPECT_EQ(sim.one("O_DOBLE_02")->blend(), 16744448);  // its own step colour
    const eng::Instance* trigger = sim.one(kTheme[th]);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->blend(), eng::kWhite);
    EXPECT_DOUBLE_EQ(trigger->x(), looks::kFormX);
    EXPECT_DOUBLE_EQ(trigger->hspeed(), -game::kScrollSpeed);
    const eng::Instance* cube = sim.one("NORMAL");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->blend(), eng::kWhite);
}

// Each form alone on the trigger for one frame: the palette is applied
// exactly when the form is in the theme's partner set.
TEST_P(ThemePalette, AnswersItsPartnersOnly) {
    const int th = GetParam();
    const int32_t probe = colour_of("O_PICO_PEQUE", th);  // never white
    for (const std::string& f : looks::all_forms()) {
        SCOPED_TRACE(f);
        if (!looks::defined(f)) continue;
        const bool partner = !looks::never_partner(f) && !(kPasses[th] && f == kPasses[th]);
        test::Sim sim(looks::form_and_trigger(f, kTheme[th], place("O_PICO_PEQUE", 1000, 0)));
        sim.frame();
        EXPECT_EQ(sim.one("O_PICO_PEQUE")->blend(), partner ? probe : eng::kWhite);
        EXPECT_EQ(sim.count(kTheme[th]), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemePalette, testing::Range(0, kThemes),
                         [](const testing::TestParamInfo<int>& i) { return std::string(kTheme[i.param]); });

// The palette is applied in every frame of the overlap and in no other: a
// floor piece repainted by hand between frames takes the theme back only
// while the cube is on the trigger, and the ghost and the jump orb flash the
// theme's colours for exactly those frames.
TEST(ThemeOverlap, AppliedInEveryFrameOfTheOverlap) {
    test::Sim sim(looks::cube_on_floor({{"TEMA_VERDE", 500}},
                                       place("O_PISO_01", 900, 0) + place("PAFANTASMA_VOLADOR", 900, 100) +
                                           place("O_DOBLE_01", 900, 200) + place("PISO_LADO", 900, 300)));
    int overlapping = 0, after = 0;
    bool was = false;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        sim.one("O_PISO_01")->set_blend(0);
        sim.frame();
        const bool on = looks::overlap(*sim.w, *sim.one("NORMAL"), *sim.one("TEMA_VERDE"));
        overlapping += on;
        if (was && !on) ++after;
        was = was || on;
        EXPECT_EQ(sim.one("O_PISO_01")->blend(), on ? 65280 : 0);
        EXPECT_EQ(sim.one("PAFANTASMA_VOLADOR")->blend(), on ? 16711680 : eng::kWhite);
        EXPECT_EQ(sim.one("O_DOBLE_01")->blend(), on ? 255 : 65535);
        EXPECT_EQ(sim.one("PISO_LADO")->blend(), eng::kWhite);  // green leaves it alone
    }
    EXPECT_GT(overlapping, 1);
    EXPECT_GT(after, 0);
    EXPECT_EQ(sim.count("TEMA_VERDE"), 1);
}

// Two partners on one trigger in one frame leave what one leaves.
TEST(ThemeOverlap, TwoPartnersAtOnce) {
    test::Sim sim(looks::form_and_trigger("object25", "TEMA_LILA", place("object228", looks::kFormX, 400) +
                                                                       place("O_PON_IZQ", 1000, 0) +
                                                                       place("O_PON_HOR", 1000, 100)));
    sim.frame();
    EXPECT_EQ(sim.one("O_PON_IZQ")->blend(), 16711808);
    EXPECT_EQ(sim.one("O_PON_HOR")->blend(), 16450767);
}

// Themes crossed in turn: every type shows the colour of the last theme that
// names it (white, or the jump orb's yellow, when none has); the ghost and
// the jump orb are back to their own colours once the last overlap is over.
struct Crossing {
    std::vector<const char*> themes;
};
void PrintTo(const Crossing& c, std::ostream* os) {
    for (const char* t : c.themes) *os << t << " ";
}

class ThemeOrder : public testing::TestWithParam<Crossing> {};

TEST_P(ThemeOrder, LastThemeThatNamesATypeWins) {
    const Crossing& c = GetParam();
    std::vector<std::pair<std::string, double>> triggers;
    for (size_t i = 0; i < c.themes.size(); ++i) triggers.push_back({c.themes[i], 500.0 + 250.0 * double(i)});
    test::Sim sim(looks::cube_on_floor(triggers, themed_instances()));
    sim.frames(90);
    ASSERT_EQ(sim.count("NORMAL"), 1);
    for (const Themed& t : kPalettes) {
        SCOPED_TRACE(t.type);
        int32_t expected = own_colour(t.type);
        const std::string type = t.type;
        if (type != "PAFANTASMA_VOLADOR" && type != "O_DOBLE_01") {
            for (const char* th : c.themes)
                if (const Entry& e = t.entry[theme_index(th)]; e.named()) expected = e.colour;
        }
        EXPECT_EQ(sim.one(t.type)->blend(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, ThemeOrder,
    testing::Values(Crossing{{"TEMA_MORADO", "TEMA_NEGRO"}}, Crossing{{"TEMA_NEGRO", "TEMA_MORADO"}},
                    Crossing{{"TEMA_ROJISO", "TEMA_VERDE"}}, Crossing{{"TEMA_VERDE", "TEMA_ROJISO"}},
                    Crossing{{"TEMA_VERDE"}}, Crossing{{"TEMA_VERDE", "TEMA_AMARILLO"}},
                    Crossing{{"TEMA_AZUL", "TEMA_LILA", "TEMA_ROSA"}}));

// Worked values: green then red leaves PISO_LADO red's 128; red then green
// keeps it; green alone leaves it white.
TEST(ThemeOrder, PisoLadoUnderGreenAndRed) {
    auto piso_lado_after = [](std::vector<std::pair<std::string, double>> triggers) {
        test::Sim sim(looks::cube_on_floor(triggers, place("PISO_LADO", 900, 0)));
        sim.frames(90);
        return sim.one("PISO_LADO")->blend();
    };
    EXPECT_EQ(piso_lado_after({{"TEMA_VERDE", 500}, {"TEMA_ROJISO", 750}}), 128);
    EXPECT_EQ(piso_lado_after({{"TEMA_ROJISO", 500}, {"TEMA_VERDE", 750}}), 128);
    EXPECT_EQ(piso_lado_after({{"TEMA_VERDE", 500}}), eng::kWhite);
}

// A restart brings every themed instance back untinted and the trigger back
// where it was placed; a load brings back the colours of the moment of the
// save.
TEST(ThemeLifecycle, RestartClearsAndLoadRestores) {
    test::Sim sim(looks::cube_on_floor({{"TEMA_ROJISO", 500}}, place("O_PISO_01", 900, 0) + place("PISO_LADO", 900, 100)));
    sim.frames(30);
    ASSERT_EQ(sim.one("O_PISO_01")->blend(), 255);
    sim.w->save("lol");
    sim.w->room_restart();
    sim.frame();
    EXPECT_EQ(sim.one("O_PISO_01")->blend(), eng::kWhite);
    EXPECT_EQ(sim.one("PISO_LADO")->blend(), eng::kWhite);
    EXPECT_DOUBLE_EQ(sim.one("TEMA_ROJISO")->x(), 500);
    sim.w->load("lol");
    sim.frame();
    EXPECT_EQ(sim.one("O_PISO_01")->blend(), 255);
    EXPECT_EQ(sim.one("PISO_LADO")->blend(), 128);
    EXPECT_DOUBLE_EQ(sim.one("O_PISO_01")->alpha(), 1);
}

// A used jump orb is no longer themed: the green theme leaves it as it is.
TEST(ThemeLifecycle, UsedOrbKeepsItsColour) {
    test::Sim sim(looks::form_and_trigger("NORMAL", "TEMA_VERDE", place("object187", 1000, 0)));
    sim.one("object187")->set_blend(65535);
    sim.frame();
    EXPECT_EQ(sim.one("object187")->blend(), 65535);
}

// At the fastest scroll the smallest form still meets every theme trigger,
// whatever the phase of the scroll.
TEST(ThemeGeometry, FiresAtTheFastestScroll) {
    for (const char* theme : kTheme) {
        const int32_t probe = colour_of("O_PICO_PEQUE", theme_index(theme));
        for (int phase = 0; phase < 41; ++phase) {
            SCOPED_TRACE(std::string(theme) + " phase " + std::to_string(phase));
            test::Sim sim(test::room(place("ROBOT_VERSION_3", looks::kFormX, 544) + test::ground_row(576, "O_PMC") +
                                       place(theme, 600 + phase, 0) + place("O_PICO_PEQUE", 1200, 0)));
            game::set_scroll_motion(*sim.w, 180, 41);
            sim.frames(12);
            EXPECT_EQ(sim.one("O_PICO_PEQUE")->blend(), probe);
        }
    }
}

} // namespace
