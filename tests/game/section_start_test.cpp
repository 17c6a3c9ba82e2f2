// The starts of the guitar and teleport sections against every kind of
// toucher: a trigger form fires it, the start goes with the form, and the
// section's forms show where their placeholders stood, quietly.
#include "tests/game/section_room.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::name_of;
using test::room;

using section::kGuitar;
using section::kTeleport;
using section::Section;
using section::Shown;

struct StartCase {
    const Section* section;
    const char* toucher;
    bool fires;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.section->start << " by " << c.toucher; }
std::string case_name(const testing::TestParamInfo<StartCase>& i) {
    return std::string(i.param.section->start) + "_" + i.param.toucher;
}

const StartCase kCases[] = {
    {&kGuitar, "NORMAL", true},
    {&kGuitar, "object291", true},
    {&kGuitar, "object298", true},
    {&kGuitar, "eyes_0001", true},
    {&kGuitar, "object180", true},
    {&kGuitar, "TELEP", true},
    // The middle lane passes it; the side lanes, the hang states and the
    // hidden twin fire nothing.
    {&kGuitar, "object164", false},
    {&kGuitar, "object166", false},
    {&kGuitar, "object162", false},
    {&kGuitar, "object167", false},
    {&kGuitar, "PERSONAJE_NEW", false},
    {&kGuitar, "TELEP_INVISIBLOE", false},
    {&kTeleport, "NORMAL", true},
    {&kTeleport, "object289", true},
    {&kTeleport, "object48", true},
    {&kTeleport, "object228", true},
    {&kTeleport, "GRAVITY_READY_2", true},
    {&kTeleport, "object294", true},
    {&kTeleport, "object164", true},
    {&kTeleport, "object166", true},
    {&kTeleport, "eyes_0001", true},
    {&kTeleport, "object180", true},
    // The visible twin passes it; the others fire nothing.
    {&kTeleport, "TELEP", false},
    {&kTeleport, "TELEP_INVISIBLOE", false},
    {&kTeleport, "object163", false},
    {&kTeleport, "ANTIPEROSNAJE_NEW", false},
};

class SectionStart : public testing::TestWithParam<StartCase> {};

// The toucher at (320, 300), the start scrolled onto it after one frame.
TEST_P(SectionStart, RemovesItselfAndTheFormAndShowsTheSectionsForms) {
    const StartCase& c = GetParam();
    test::Sim sim(room(section::touching(c.toucher, c.section->start) + section::placeholders(*c.section)));
    const eng::Id toucher = sim.all(c.toucher)[0]->id();
    sim.frame();
    EXPECT_EQ(sim.count(c.section->start), c.fires ? 0 : 1);
    EXPECT_EQ(sim.w->exists(toucher), !c.fires);
    for (const Shown& s : c.section->shown) {
        SCOPED_TRACE(s.placeholder);
        const std::vector<eng::Id> here = sim.w->at_point(s.x + 30, s.y + 30);
        ASSERT_EQ(here.size(), 1u);
        const eng::Instance* in = sim.w->get(here[0]);
        EXPECT_EQ(name_of(in), c.fires ? s.form : s.placeholder);
        // Where the placeholder stood, standing still.
        EXPECT_DOUBLE_EQ(in->x(), s.x);
        EXPECT_DOUBLE_EQ(in->y(), s.y);
        EXPECT_DOUBLE_EQ(in->speed(), 0);
    }
    // Quietly: no marker, no effect.
    test::expect_no_death(sim);
}

INSTANTIATE_TEST_SUITE_P(Table, SectionStart, testing::ValuesIn(kCases), case_name);

} // namespace
