// levelcheck from the command line: what it says, and its exit status, for
// a malformed command, unreadable or broken input, and a run that dies.
#include "command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

CommandRun levelcheck(const std::string& args) { return run_command(LEVELCHECK_PATH, args); }

TEST(Levelcheck, SaysWhatIsWrongAndExitsWithItsStatus) {
    const auto dir = std::filesystem::temp_directory_path() / ("levelcheck_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.solution").string();
    std::ofstream(broken) << "10 press up\n12 jump up\n";
    const std::string idle = (dir / "idle.solution").string();
    std::ofstream(idle) << "# nothing pressed\n";
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"", 2, "usage: levelcheck"},
        {"--help", 0, "usage: levelcheck"},
        {"jitter NIVEL_01", 2, "usage: levelcheck"},
        {"jitter NIVEL_01 " + idle + " --frames 0", 2, "usage: levelcheck"},
        {"jitter NIVEL_01 " + idle, 3, "does not win"},
        {"beats", 2, "usage: levelcheck"},
        {"check NIVEL_01", 2, "usage: levelcheck"},
        {"beats NO_SUCH_ROOM", 1, "no room named 'NO_SUCH_ROOM'"},
        {"check NIVEL_01 " + (dir / "missing.solution").string(), 1, "missing.solution: cannot be opened: No such file or directory"},
        {"check NIVEL_01 " + broken, 1, "broken.solution:2:"},
        {"check NIVEL_01 " + idle, 3, "died in frame"},
        // What the player meets and plays as, by label; the room file's name
        // beside a thing it places.
        {"check NIVEL_01 " + idle, 3, " as cube, at level x"},
        {"beats NIVEL_01", 0, "saucer portal                  C_UFO_NORMAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CommandRun r = levelcheck(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
