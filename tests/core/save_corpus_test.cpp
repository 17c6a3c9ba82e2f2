// Replays the save reader's fuzz corpus as an ordinary test, so inputs that
// once broke it (or nearly did) keep being handled. As in fuzz/fuzz_save.cpp,
// a file that starts with the magic number is read as a whole save file and
// any other is read as a payload inside a valid header and checksum. Files
// named ok_* must be read, bad_* refused with a reason.
#include "platform/core/save_format.h"
#include "platform/core/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The same names as fuzz/fuzz_save.cpp.
eng::Registry fuzz_registry() {
    eng::Registry r;
    for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257", "O_MUERTE_01"}) r.define(n);
    for (const char* n : {"NORMAL", "O_PISO_01", "O_PICO_RARO"}) {
        eng::SpriteDef d;
        d.name = n;
        r.add_sprite(d);
    }
    return r;
}

std::string slurp(const fs::path& p) {
    std::string why;
    return eng::read_file(p.string(), eng::kSaveFile, why).value_or("");
}

std::string as_save(const std::string& raw) {
    bool whole = raw.size() >= sizeof eng::kSaveMagic && std::memcmp(raw.data(), eng::kSaveMagic, sizeof eng::kSaveMagic) == 0;
    return whole ? raw : eng::frame_save_payload(raw);
}

} // namespace

TEST(SaveCorpus, EveryFileIsReadOrRefusedWithAReason) {
    const eng::Registry reg = fuzz_registry();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(TEST_DATA_DIR "/fuzz_save")) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    for (const auto& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        std::string bytes = as_save(slurp(path));
        eng::Snapshot s;
        std::string err;
        bool ok = eng::decode_snapshot(reg, bytes, s, err);
        if (name.rfind("ok_", 0) == 0) {
            EXPECT_TRUE(ok) << err;
        }
        if (name.rfind("bad_", 0) == 0) {
            EXPECT_FALSE(ok);
        }
        if (!ok) {
            EXPECT_FALSE(err.empty());
            continue;
        }
        // What was read saves back to a file that reads the same.
        std::string again = eng::encode_snapshot(reg, s);
        eng::Snapshot s2;
        ASSERT_TRUE(eng::decode_snapshot(reg, again, s2, err)) << err;
        EXPECT_EQ(eng::encode_snapshot(reg, s2), again);
    }
}

// A save written by an earlier build of this format version must keep
// reading, and must write back byte for byte: a change to the layout needs a
// new version number.
TEST(SaveCorpus, AStoredSaveOfThisVersionStillReadsAndWritesTheSame) {
    const eng::Registry reg = fuzz_registry();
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
