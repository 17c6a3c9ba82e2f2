// roomsim as tools and level checks use it: a room file and an input file
// in, one JSON line a frame out, the same bytes every run.
#include "objects/game.h"
#include "platform/core/disk_slot_store.h"
#include "command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

CommandRun roomsim(const std::string& args) { return run_command(ROOMSIM_PATH, args); }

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
    CommandRun a = roomsim(args), b = roomsim(args);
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
        // A device that never ends is no input script: refused at once.
        {kRoom + " --input /dev/zero", 1, "roomsim: /dev/zero: is not a regular file"},
        {kRoom + " --input " + dir.string(), 1, "roomsim: " + dir.string() + ": is not a regular file"},
    };
    for (const Case& c : cases) {
        CommandRun r = roomsim(c.args + " --data-dir " + dir.string());
        EXPECT_EQ(r.status, c.exit) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    std::filesystem::remove_all(dir);
}

TEST(Roomsim, HelpPrintsTheUsage) {
    for (const char* args : {"--help", "-h", "NIVEL_01 --help"}) {
        CommandRun r = roomsim(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out.rfind("usage: roomsim ROOM", 0), 0u) << args << "\n" << r.out;
    }
}

// A run that ends the game stores GAMEX; when that save is refused the run
// has not done its job, and says so in its exit status.
TEST(Roomsim, ARefusedSaveGivesANonZeroExit) {
    auto dir = scratch("refused");
    std::ofstream(dir / "end.room") << "room END\nobject257 0 0\nreinicio -128 0\n";
    std::ofstream(dir / "in.txt") << "2 press control\n";
    std::ofstream(dir / "afile") << "a file, where a folder would have to be";
    const std::string run = (dir / "end.room").string() + " --frames 10 --input " + (dir / "in.txt").string();
    eng::DiskSlotStore holder((dir / "held").string(), game::registry(), "test");
    ASSERT_TRUE(holder.lock());
    struct Case {
        const char* what;
        std::string data_dir;
        int exit;
        const char* says;
        const char* traced;  // the save as the trace shows it
    } cases[] = {
        {"saved", (dir / "ok").string(), 0, "", R"({"save":"GAMEX"})"},
        {"folder cannot be made", (dir / "afile" / "saves").string(), 3, "cannot take the lock",
         R"({"save":"GAMEX","refused":true})"},
        {"folder in use", (dir / "held").string(), 3, "another copy is using the save folder",
         R"({"save":"GAMEX","refused":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandRun r = roomsim(run + " --data-dir " + c.data_dir);
        EXPECT_EQ(r.status, c.exit) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        EXPECT_NE(r.out.find(c.says), std::string::npos);
        EXPECT_NE(r.out.find(c.traced), std::string::npos) << "the game did end";
        if (c.exit != 0) {
            EXPECT_EQ(r.out.find(R"({"save":"GAMEX"})"), std::string::npos) << "never shown as written";
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "ok" / "GAMEX.sav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "held" / "GAMEX.sav"));
    std::filesystem::remove_all(dir);
}

// Output that cannot be written (a full disk, here a device that is always
// full) is a failed run, said on standard error, not a quiet success.
TEST(Roomsim, OutputThatCannotBeWrittenFailsTheRun) {
    auto dir = scratch("full");
    const std::string err = (dir / "err.txt").string();
    for (const std::string args : {"MENU_PRINCIPAL --frames 10", "MENU_PRINCIPAL --frames 0", "--help"}) {
        SCOPED_TRACE(args);
        const std::string cmd = std::string(ROOMSIM_PATH) + " " + args + " --data-dir " + dir.string() +
                                " >/dev/full 2>" + err;
        const int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 4);
        std::ifstream f(err);
        const std::string said((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said, "roomsim: cannot write to standard output: No space left on device\n");
    }
    std::filesystem::remove_all(dir);
}
