// Replays the room parser's fuzz corpus as an ordinary test, so inputs that
// once broke it (or nearly did) keep being read, by the rules
// fuzz/fuzz_room.cpp holds it to (fuzz/corpus.h). Files named ok_* must
// parse, bad_* must be refused; any other file only has to be handled.
#include "fuzz/corpus.h"
#include "platform/core/file.h"
#include "platform/core/room.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(RoomCorpus, EveryFileIsReadOrRefusedWithFileAndLine) {
    const eng::Registry reg = corpus::room_registry();
    const std::vector<fs::path> files = corpus::files(TEST_DATA_DIR "/fuzz_room");
    ASSERT_FALSE(files.empty());

    for (const auto& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        eng::RoomDef room;
        std::string err, why;
        const bool ok =
            eng::parse_room(reg, eng::read_file(path.string(), eng::kRoomText, why).value_or(""), name, room, err);
        if (corpus::must_read(name)) {
            EXPECT_TRUE(ok) << err;
        }
        if (corpus::must_refuse(name)) {
            EXPECT_FALSE(ok);
        }
        if (ok) {
            EXPECT_EQ(corpus::accepted_room_fault(reg, room), "");
        } else {
            EXPECT_TRUE(corpus::names_file_and_line(err, name)) << err;
        }
    }
}

} // namespace
