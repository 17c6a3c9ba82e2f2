// Rooms that pile blocks up in one place, as far as the room file limits
// allow: every frame stays quick however many of them a form stands in or
// beside (a hang is caught by an alarm; speed itself is for the benchmarks).
#include "tests/game/harness.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One layout row of 3,100 ground blocks a hundredth of a pixel apart: they
// all overlap, in one column of the level.
constexpr int kRowBlocks = 3100;

struct Pile {
    const char* name;
    const char* piece;
    double x;       // where the rows start: 300 is round the cube at 320
    int far_rows;   // rows at y 0, read first: the same column, out of the cube's way
    int near_rows;  // rows at y 400, level with the cube
    bool round_the_cube;  // blocks scrolling through it from the side, which hold it where it is
};

class CrowdedRoom : public testing::TestWithParam<Pile> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowded_room_test_" + std::string(GetParam().name) + "_" +
                                           std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    static std::string row(const Pile& pile, double y) {
        return std::string("legend # ") + pile.piece + "\ncell 0.01 64\ngrid " + std::to_string(pile.x) + " " +
               std::to_string(y) + "\n" + std::string(kRowBlocks, '#') + "\nend\n";
    }
    fs::path dir;
};

TEST_P(CrowdedRoom, TheCubeBesideThePileRunsItsFrames) {
    const Pile& pile = GetParam();
    write("far.layout", row(pile, 0));
    write("near.layout", row(pile, 400));
    std::string text = "room PILE\nsize 4096 720\n";
    for (int i = 0; i < pile.far_rows; ++i) text += "include far.layout\n";
    text += "NORMAL 320 400\n";
    for (int i = 0; i < pile.near_rows; ++i) text += "include near.layout\n";
    write("PILE.room", text);
    eng::RoomDef room;
    std::string err;
    ASSERT_TRUE(eng::load_room_file(game::registry(), (dir / "PILE.room").string(), room, err)) << err;
    const int pieces = (pile.far_rows + pile.near_rows) * kRowBlocks;
    ASSERT_EQ(room.placements.size(), 1u + pieces);

    ::alarm(60);  // each piece in the pile once made a frame walk the whole pile
    test::Sim sim({room});
    sim.frames(2);
    ::alarm(0);
    const std::vector<eng::Instance*> cubes = sim.all("NORMAL");
    ASSERT_FALSE(cubes.empty());
    const eng::Instance* cube = cubes[0];  // the one placed on its own, made first
    const bool of_cubes = std::string(pile.piece) == "NORMAL";
    EXPECT_EQ(sim.count(pile.piece), pieces + (of_cubes ? 1 : 0));
    if (pile.round_the_cube) {
        EXPECT_EQ(cube->y(), 400);
        EXPECT_EQ(cube->vspeed(), 0);
    }
}

// 64 rows are the most a room may place, nearly. Blocks round the cube (it
// lands on each of them every frame), half of them out of its way in the same
// column, a pile of speed portals ahead of it (each of them looks for a form
// every frame), and a pile of cubes (each looks for ground below it among
// all the others and leaves a trail; 16 rows, since the trails double it).
INSTANTIATE_TEST_SUITE_P(Piles, CrowdedRoom,
                         testing::Values(Pile{"blocks_round_the_cube", "O_PISO_01", 300, 0, 64, true},
                                         Pile{"half_the_blocks_above_it_first", "O_PISO_01", 300, 32, 32, true},
                                         Pile{"speed_portals_ahead", "VEL_NORMAL", 900, 0, 64, false},
                                         Pile{"cubes_round_the_cube", "NORMAL", 300, 0, 16, false}),
                         [](const testing::TestParamInfo<Pile>& i) { return std::string(i.param.name); });

} // namespace
