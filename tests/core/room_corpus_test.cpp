// Replays the room parser's fuzz corpus as an ordinary test, so inputs that
// once broke it (or nearly did) keep being read. Files named ok_* must parse,
// bad_* must be refused; any other file only has to be handled.
#include "platform/core/registry.h"
#include "platform/core/room.h"
#include "platform/core/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(RoomCorpus, EveryFileIsReadOrRefusedWithFileAndLine) {
    // The same types as fuzz/fuzz_room.cpp.
    eng::Registry reg;
    for (const char* n : {"O_PISO_01", "O_PICO_RARO", "reinicio", "NIVEL_FIN", "object238"}) reg.define(n);
    const int types = reg.type_count();

    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(TEST_DATA_DIR "/fuzz_room")) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    for (const auto& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        eng::RoomDef room;
        std::string err, why;
        bool ok = eng::parse_room(reg, eng::read_file(path.string(), eng::kRoomText, why).value_or(""), name, room, err);
        if (name.rfind("ok_", 0) == 0) {
            EXPECT_TRUE(ok) << err;
        }
        if (name.rfind("bad_", 0) == 0) {
            EXPECT_FALSE(ok);
        }
        if (!ok) {
            // Built by appending: GCC 12 at -O3 gives a false -Wrestrict on "..." + std::string.
            std::string pattern = "^";
            pattern += std::regex_replace(name, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
            pattern += ":[0-9]+: .+";
            std::regex shape(pattern);
            EXPECT_TRUE(std::regex_search(err, shape)) << err;
            continue;
        }
        EXPECT_FALSE(room.name.empty());
        for (const auto& p : room.placements) {
            EXPECT_TRUE(p.type >= 0 && p.type < types);
            EXPECT_TRUE(std::isfinite(p.x) && std::fabs(p.x) <= 1e7) << p.x;
            EXPECT_TRUE(std::isfinite(p.y) && std::fabs(p.y) <= 1e7) << p.y;
        }
    }
}

} // namespace
