// Replays the save reader's fuzz corpus as an ordinary test, so inputs that
// once broke it (or nearly did) keep being handled, by the rules
// fuzz/fuzz_save.cpp holds it to (fuzz/corpus.h): a file that starts with the
// magic number is a whole save file and any other a payload inside a valid
// header and checksum. Files named ok_* must be read, bad_* refused with a
// reason, and whatever is read must be a state the engine can take.
#include "fuzz/corpus.h"
#include "platform/core/file.h"
#include "platform/core/save_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::string why;
    return eng::read_file(p.string(), eng::kSaveFile, why).value_or("");
}

} // namespace

TEST(SaveCorpus, EveryFileIsReadOrRefusedWithAReason) {
    const eng::Registry reg = corpus::save_registry();
    const std::vector<fs::path> files = corpus::files(TEST_DATA_DIR "/fuzz_save");
    ASSERT_FALSE(files.empty());

    for (const auto& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        eng::Snapshot s;
        std::string err;
        const bool ok = eng::decode_snapshot(reg, corpus::as_save(slurp(path)), s, err);
        if (corpus::must_read(name)) {
            EXPECT_TRUE(ok) << err;
        }
        if (corpus::must_refuse(name)) {
            EXPECT_FALSE(ok);
        }
        if (ok) {
            EXPECT_EQ(corpus::accepted_save_fault(reg, s), "");
        } else {
            EXPECT_FALSE(err.empty());
        }
    }
}

// A save written by an earlier build of this format version must keep
// reading, and must write back byte for byte: a change to the layout needs a
// new version number.
TEST(SaveCorpus, AStoredSaveOfThisVersionStillReadsAndWritesTheSame) {
    const eng::Registry reg = corpus::save_registry();
    std::string bytes = slurp(TEST_DATA_DIR "/fuzz_save/ok_checkpoint.sav");
    eng::Snapshot s;
    std::string err;
    ASSERT_TRUE(eng::decode_snapshot(reg, bytes, s, err)) << err;
    EXPECT_EQ(s.room, "NIVEL_03");
    EXPECT_EQ(s.score, 152);
    EXPECT_EQ(s.lives, 17);
    EXPECT_EQ(s.globals.get("niveles", 2), 1);
    EXPECT_EQ(s.globals.get("fase"), 3);
    ASSERT_EQ(s.instances.size(), 7u);
    const eng::Instance& cube = s.instances[0];
    EXPECT_EQ(reg.name(cube.type()), "NORMAL");
    EXPECT_EQ(cube.x(), 128);
    EXPECT_EQ(cube.vspeed(), -12.5);
    EXPECT_EQ(cube.gravity(), 2.5);
    EXPECT_EQ(cube.alarm(2), 14);
    EXPECT_EQ(cube.var("forma"), 3);
    EXPECT_EQ(s.instances[1].speed(), 22);
    EXPECT_EQ(s.instances[1].hspeed(), -22);
    EXPECT_TRUE(s.instances[1].solid());
    EXPECT_EQ(s.instances[5].alpha(), 0.5);
    EXPECT_FALSE(s.instances[6].visible());
    EXPECT_EQ(s.instances[6].depth(), -100);
    EXPECT_EQ(eng::encode_snapshot(reg, s), bytes);
}
