// roomsim as tools and level checks use it: a room file and an input file
// in, one JSON line a frame out, the same bytes every run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct SimRun {
    int status = -1;
    std::string out;
};

SimRun roomsim(const std::string& args) {
    SimRun r;
    std::string cmd = std::string(ROOMSIM_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 65536> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

std::filesystem::path scratch(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("roomsim_test_" + name + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
}

const std::string kRoom = std::string(TEST_DATA_DIR) + "/rooms/cube_level.room";

} // namespace

TEST(Roomsim, PrintsFrameZeroThenOneLineAFrameTheSameEveryRun) {
    auto dir = scratch("runs");
    std::ofstream(dir / "in.txt") << "# jump twice\n5 press up\n9 release up\n40 press mouse_left\n41 release mouse_left\n";
    std::string args = kRoom + " --frames 120 --input " + (dir / "in.txt").string() + " --trace NORMAL,O_MUERTE_01 --data-dir " +
                       dir.string();
    SimRun a = roomsim(args), b = roomsim(args);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    size_t lines = 0;
    for (char c : a.out) lines += c == '\n';
    EXPECT_EQ(lines, 121u);
    EXPECT_EQ(a.out.rfind("{\"frame\":0,\"room\":\"CUBE_LEVEL\"", 0), 0u);
    // The jump shows in frame 5: the cube leaves the ground at 25 a frame.
    EXPECT_NE(a.out.find("{\"frame\":5,"), std::string::npos);
    EXPECT_NE(a.out.find("\"vspeed\":-25"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Roomsim, BadInputIsRefusedWithFileAndLine) {
    auto dir = scratch("bad");
    std::ofstream(dir / "in.txt") << "3 press up\n4 press jump\n";
    std::ofstream(dir / "bad.room") << "room BAD\nO_PISO_1 0 0\n";
    struct Case { std::string args; int exit; std::string says; };
    const Case cases[] = {
        {kRoom + " --input " + (dir / "in.txt").string(), 1, (dir / "in.txt").string() + ":2: unknown key 'jump'"},
        {(dir / "bad.room").string(), 1, (dir / "bad.room").string() + ":2: unknown object type 'O_PISO_1'"},
        {kRoom + " --trace NOT_A_TYPE", 1, "unknown object type 'NOT_A_TYPE'"},
        {kRoom + " --frames many", 2, "--frames takes a whole number"},
        {"NO_SUCH_ROOM", 1, "no room named 'NO_SUCH_ROOM'"},
    };
    for (const Case& c : cases) {
        SimRun r = roomsim(c.args + " --data-dir " + dir.string());
        EXPECT_EQ(WEXITSTATUS(r.status), c.exit) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    std::filesystem::remove_all(dir);
}
