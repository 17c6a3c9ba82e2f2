// The directory of slot files: a write keeps the previous save as its
// backup, an interrupted write always leaves a save that loads, a damaged
// save falls back to its backup and is put aside, and the faults of the disk
// and of a second copy of the game never cost a sound save.
#include "tests/core/save_fixture.h"

#include "platform/core/disk_slot_store.h"
#include "platform/core/file.h"
#include "platform/core/instance_access.h"
#include "platform/core/save_format.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;
using savetest::dump;
using savetest::Filler;
using savetest::SaveFixture;

namespace {

// The fixture with a folder of its own for the store, emptied at the end.
struct DiskStore : SaveFixture {
    fs::path dir;

    void SetUp() override {
        SaveFixture::SetUp();
        std::string tmpl = (fs::path(::testing::TempDir()) / "saveXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void empty_folder() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    }

    static std::string slurp(const fs::path& p) {
        std::string why;
        return eng::read_file(p.string(), eng::kSaveFile, why).value_or("");
    }
    static void spit(const fs::path& p, const std::string& bytes) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f << bytes;
    }
    // Two saves in a row, so the slot has a save (score `newer`) and its
    // backup (score `older`). Returns the save's path.
    std::string save_twice(DiskSlotStore& store, double older, double newer) {
        Snapshot a = sample(2), b = sample(3);
        a.score = older, b.score = newer;
        EXPECT_TRUE(store.write("GAMEX", a));
        EXPECT_TRUE(store.write("GAMEX", b));
        return store.path("GAMEX");
    }

    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

// A world through the store -----------------------------------------------------

TEST_F(DiskStore, AWorldSavedToDiskComesBackInANewRun) {
    TypeId cube = reg.id("NORMAL"), floor = reg.id("O_PISO_01");
    reg.def(cube).sprite = reg.find_sprite("NORMAL");
    reg.def(floor).sprite = reg.find_sprite("O_PISO_01");
    reg.def(floor).solid = true;
    reg.on(cube, Ev::Create, [](World& w, Id self, Id) {
        Instance& in = w.at(self);
        in.set_gravity(270, 1.5);
        in.set_alarm(3, 40);
        in.set_var("salto", 1);
    });
    reg.on(floor, Ev::Create, [](World& w, Id self, Id) { w.at(self).set_motion(180, 15); });
    std::vector<RoomDef> rooms(2);
    rooms[0].name = "MENU_PRINCIPAL";
    rooms[1].name = "NIVEL_01";
    for (int i = 0; i < 30; ++i) rooms[1].placements.push_back({floor, 64.0 * i, 640});
    rooms[1].placements.push_back({cube, 128, 300});

    HeadlessServices svc;
    DiskSlotStore store(dir.string(), reg, "saver");
    std::string saved;
    {
        World w(reg, rooms, svc);
        w.drawing = false;
        w.set_slot_store("GAMEX", &store);
        w.start(1);
        for (int f = 0; f < 12; ++f) w.frame();
        w.score = 40;
        w.globals.set("niveles", 1, 1);
        w.at(w.instances_of(cube)[0]).set_blend(make_colour(255, 0, 0));
        w.save("GAMEX");
        saved = dump(reg, w.snapshot());
    }
    World w2(reg, rooms, svc);
    w2.drawing = false;
    w2.start(0);
    auto s = store.read("GAMEX");
    ASSERT_TRUE(s);
    w2.apply(*s);
    EXPECT_EQ(w2.room().name, "NIVEL_01");
    EXPECT_EQ(w2.score, 40);
    EXPECT_EQ(w2.count(floor), 30);
    EXPECT_EQ(dump(reg, w2.snapshot()), saved);
}

// The slot directory -------------------------------------------------------------

TEST_F(DiskStore, WriteKeepsThePreviousSaveAsBackup) {
    DiskSlotStore store((dir / "sub" / "dir").string(), reg, "saver");  // made on the first write
    Snapshot first = sample(2), second = sample(3);
    second.score = 999;
    ASSERT_TRUE(store.write("GAMEX", first));
    EXPECT_EQ(store.path("GAMEX"), (dir / "sub" / "dir" / "GAMEX.sav").string());
    EXPECT_FALSE(fs::exists(store.path("GAMEX") + ".bak"));
    ASSERT_TRUE(store.write("GAMEX", second));
    EXPECT_EQ(dump(reg, decoded(slurp(store.path("GAMEX")))), dump(reg, second));
    EXPECT_EQ(dump(reg, decoded(slurp(store.path("GAMEX") + ".bak"))), dump(reg, first));
    auto back = store.read("GAMEX");
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(reg, *back), dump(reg, second));
    for (const auto& e : fs::directory_iterator(dir / "sub" / "dir")) {
        std::string n = e.path().filename().string();
        EXPECT_TRUE(n == "GAMEX.sav" || n == "GAMEX.sav.bak") << n;  // no temporary left behind
    }
    // Slots are separate files.
    ASSERT_TRUE(store.write("lol", first));
    EXPECT_EQ(dump(reg, *store.read("GAMEX")), dump(reg, second));
    EXPECT_EQ(dump(reg, *store.read("lol")), dump(reg, first));
}

TEST_F(DiskStore, EveryPointAWriteCanStopAtLeavesALoadableSave) {
    Snapshot older = sample(1), old = sample(2), fresh = sample(3);
    older.score = 1, old.score = 2, fresh.score = 3;
    const std::string main = (dir / "GAMEX.sav").string(), bak = main + ".bak";
    // The temporaries a write makes: the new save, and the copy of the
    // current one that becomes the backup.
    const std::string tmp = main + ".tmp.a1b2c3", bak_copy = main + ".bak.d4e5f6";
    std::map<std::string, std::string> bytes{{"older", encode_snapshot(reg, older)},
                                             {"old", encode_snapshot(reg, old)},
                                             {"fresh", encode_snapshot(reg, fresh)}};
    bytes["partial"] = bytes["fresh"].substr(0, bytes["fresh"].size() / 2);
    struct Step {
        const char *main, *bak, *tmp, *bak_copy;
        double score;  // what a read gives
    } steps[] = {
        {"old", "older", nullptr, nullptr, 2},      // before the write
        {"old", "older", "partial", nullptr, 2},    // writing the new save
        {"old", "older", "fresh", "partial", 2},    // copying the current one
        {"old", "older", "fresh", "old", 2},        // both synced
        {"fresh", "older", nullptr, "old", 3},      // the new save in place
        {"fresh", "old", nullptr, nullptr, 3},      // the backup in place
        {nullptr, "old", "fresh", nullptr, 2},      // a save lost by other means: the backup is read
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << (st.main ? st.main : "-") << "/" << (st.bak ? st.bak : "-") << "/"
                                        << (st.tmp ? st.tmp : "-") << "/" << (st.bak_copy ? st.bak_copy : "-"));
        empty_folder();
        const std::pair<std::string, const char*> files[] = {{main, st.main}, {bak, st.bak}, {tmp, st.tmp},
                                                             {bak_copy, st.bak_copy}};
        for (const auto& [path, what] : files)
            if (what) spit(path, bytes[what]);
        DiskSlotStore store(dir.string(), reg, "saver");
        ASSERT_TRUE(store.lock());  // and clears what the cut-short write left
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->score, st.score);
        if (!st.main) {
            EXPECT_NE(said.find(main + " is missing"), std::string::npos) << said;
        }
        // A write from any of these states ends with the new save, a good
        // backup and nothing else.
        ASSERT_TRUE(store.write("GAMEX", fresh));
        EXPECT_EQ(decoded(slurp(main)).score, 3);
        EXPECT_EQ(decoded(slurp(bak)).score, st.main ? bytes[st.main] == bytes["fresh"] ? 3 : 2 : 2);
        EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak", "lock"}));
    }
}

TEST_F(DiskStore, ADamagedSaveFallsBackToTheBackupAndIsLeftAsItWas) {
    DiskSlotStore store(dir.string(), reg, "saver");
    Snapshot fresh = sample(3);
    fresh.score = 3;
    const std::string main = save_twice(store, 2, 3), bak = main + ".bak";
    std::string damaged = slurp(main);
    damaged[damaged.size() / 2] ^= 0x10;
    spit(main, damaged);

    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->score, 2);
    EXPECT_EQ(said, "saver: cannot use save file " + main + " (checksum mismatch); trying the backup " + bak + "\n");
    EXPECT_EQ(slurp(main), damaged);  // reading changes nothing
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));

    // The next write keeps the good backup and puts the damaged file aside.
    ASSERT_TRUE(store.write("GAMEX", fresh));
    EXPECT_EQ(decoded(slurp(bak)).score, 2);
    EXPECT_EQ(slurp(main + ".damaged"), damaged);
    EXPECT_EQ(store.read("GAMEX")->score, 3);
}

TEST_F(DiskStore, WithNoUsableSaveTheGameStartsFresh) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = store.path("GAMEX"), bak = main + ".bak";
    auto read_saying = [&](std::string& said) {
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        said = testing::internal::GetCapturedStderr();
        return s;
    };
    std::string said;
    EXPECT_FALSE(read_saying(said));
    EXPECT_EQ(said, "");  // a first run is not an error

    spit(main, "not a save");
    EXPECT_FALSE(read_saying(said));
    EXPECT_EQ(said, "saver: cannot use save file " + main +
                        " (not a save file of this game) and there is no backup; starting "
                        "without a saved game\n");

    std::string good = encode_snapshot(reg, sample(1));
    spit(bak, good.substr(0, 30));
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find("cannot use save file " + main), std::string::npos) << said;
    EXPECT_NE(said.find("cannot use the backup " + bak + " either (truncated"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2);

    fs::remove(main);
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find(main + " is missing and its backup " + bak + " cannot be used"), std::string::npos) << said;

    fs::remove(bak);
    fs::create_directory(main);  // something that is not a file at all
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
}

TEST_F(DiskStore, AFailedWriteLeavesTheOldFilesAlone) {
    DiskSlotStore store(dir.string(), reg, "saver");
    Snapshot old = sample(2), older = sample(1);
    ASSERT_TRUE(store.write("GAMEX", older));
    ASSERT_TRUE(store.write("GAMEX", old));
    const std::string main = store.path("GAMEX");
    const std::string main_b = slurp(main), bak_b = slurp(main + ".bak");

    // A state that could not be read back is not written at all.
    Snapshot bad = sample(2);
    bad.instances[0].set_x(std::numeric_limits<double>::quiet_NaN());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("GAMEX", bad));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("instance 0: x is nan"), std::string::npos) << said;

    EXPECT_EQ(slurp(main), main_b);
    EXPECT_EQ(slurp(main + ".bak"), bak_b);
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));

    // The folder cannot be made: a file stands where it should be.
    spit(dir / "afile", "x");
    DiskSlotStore blocked((dir / "afile" / "saves").string(), reg, "saver");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(blocked.write("GAMEX", old));
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot create the folder"), std::string::npos) << said;
}

TEST_F(DiskStore, SlotNamesCannotReachOutsideTheFolder) {
    for (const char* ok : {"GAMEX", "FO", "SAVEG", "lol", "a_1"}) EXPECT_TRUE(DiskSlotStore::valid_slot_name(ok)) << ok;
    DiskSlotStore store((dir / "saves").string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    for (const std::string& bad : std::vector<std::string>{"", "../GAMEX", "a/b", "/etc/x", "GAMEX.sav", ".", "..", "a b", "ni\xc3\xb1o",
                                  std::string("a\0b", 3), "-x", std::string(65, 'a')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DiskSlotStore::valid_slot_name(bad));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.write(bad, sample(1)));
        EXPECT_FALSE(store.read(bad));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("slot name"), std::string::npos) << said;
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"saves"});
    EXPECT_TRUE(store.read("GAMEX"));
}

TEST(SaveDir, FollowsTheDataHomeConvention) {
    auto keep = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* n, const std::optional<std::string>& v) {
        if (v) ::setenv(n, v->c_str(), 1);
        else ::unsetenv(n);
    };
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("HOME", "/home/ana", 1);
    ::setenv("XDG_DATA_HOME", "/data/ana", 1);
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/data/ana/saver");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // ignored, as the convention says
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/home/ana/.local/share/saver");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/home/ana/.local/share/saver");
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

// Faults of the disk and of other programs ----------------------------------------

namespace {

// Fails chosen system calls of a store, as a bad sector, a full disk or a
// file system that refuses a rename would.
struct FailingCalls : FileCalls {
    std::string fail_open;     // opening this path fails with open_errno
    int open_errno = EACCES;
    int fail_fstats = 0;       // the next N fstats fail with EIO
    int fail_reads = 0;      // the next N reads fail with EIO
    bool fail_writes = false;  // every write fails with ENOSPC
    std::string fail_rename_to;  // a rename onto this path fails with EIO
    std::function<void()> before_rename;  // runs once, before a rename onto fail_rename_to
    bool fail_listing = false;  // stepping through a folder's listing fails with EIO

    int open(const char* path, int flags) override {
        if (path == fail_open) {
            errno = open_errno;
            return -1;
        }
        return FileCalls::open(path, flags);
    }
    int fstat(int fd, struct stat* st) override {
        if (fail_fstats > 0) {
            --fail_fstats;
            errno = EIO;
            return -1;
        }
        return FileCalls::fstat(fd, st);
    }
    void next_entry(fs::directory_iterator& it, std::error_code& ec) override {
        if (fail_listing) {
            ec = std::error_code(EIO, std::generic_category());
            return;
        }
        FileCalls::next_entry(it, ec);
    }
    ssize_t read(int fd, void* buf, size_t n) override {
        if (fail_reads > 0) {
            --fail_reads;
            errno = EIO;
            return -1;
        }
        return FileCalls::read(fd, buf, n);
    }
    ssize_t write(int fd, const void* buf, size_t n) override {
        if (fail_writes) {
            errno = ENOSPC;
            return -1;
        }
        return FileCalls::write(fd, buf, n);
    }
    int rename(const char* from, const char* to) override {
        if (to == fail_rename_to) {
            if (before_rename) std::exchange(before_rename, nullptr)();
            errno = EIO;
            return -1;
        }
        return FileCalls::rename(from, to);
    }
};

// A fault of the disk for a table of cases: what it is, how to arm it on
// the main save, and what the store must say.
struct DiskFailure {
    const char* what;
    void (*arm)(FailingCalls&, const std::string& main);
    const char* says;
};

// The slot as it stood when the disk began to fail: the save's path and
// the bytes of the save and its backup.
struct Kept {
    std::string main, main_bytes, backup_bytes;
};

// Two saves (scores 1, then 2) through `store`, then a disk that fails as
// `c` says.
Kept save_twice_then_fail(DiskStore& t, DiskSlotStore& store, const DiskFailure& c, FailingCalls& calls) {
    Kept k;
    k.main = t.save_twice(store, 1, 2);
    k.main_bytes = DiskStore::slurp(k.main);
    k.backup_bytes = DiskStore::slurp(k.main + ".bak");
    c.arm(calls, k.main);
    store.set_file_calls(&calls);
    return k;
}

// Both files as they stood, and nothing else left in the folder.
void expect_kept(const DiskStore& t, const Kept& k) {
    EXPECT_EQ(DiskStore::slurp(k.main), k.main_bytes);
    EXPECT_EQ(DiskStore::slurp(k.main + ".bak"), k.backup_bytes);
    EXPECT_EQ(t.listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"})) << "nothing left behind";
}

} // namespace

TEST_F(DiskStore, ALinkAtATemporaryNameIsNeverFollowed) {
    DiskSlotStore store((dir / "saves").string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    const std::string main = store.path("GAMEX");
    spit(dir / "elsewhere", "someone else's file");
    for (const char* name : {".tmp", ".bak.tmp", ".tmp.XXXXXX"}) fs::create_symlink(dir / "elsewhere", main + name);
    Snapshot fresh = sample(2);
    fresh.score = 77;
    ASSERT_TRUE(store.write("GAMEX", fresh));
    EXPECT_EQ(slurp(dir / "elsewhere"), "someone else's file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main + ".bak")));
    EXPECT_EQ(store.read("GAMEX")->score, 77);
}

TEST_F(DiskStore, ASecondStoreOnALockedFolderSaysSoOnceAndNeverWrites) {
    Snapshot mine = sample(2), theirs = sample(3);
    mine.score = 1;
    theirs.score = 2;
    {
        DiskSlotStore first(dir.string(), reg, "saver");
        ASSERT_TRUE(first.lock());
        ASSERT_TRUE(first.write("GAMEX", mine));

        DiskSlotStore second(dir.string(), reg, "saver");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(second.lock());
        EXPECT_TRUE(second.read_only());
        EXPECT_EQ(second.read("GAMEX")->score, 1) << "it still reads";
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(second.write("GAMEX", theirs));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "saver: another copy is using the save folder " + dir.string() +
                            "; this one plays on without saving\n");
        EXPECT_EQ(second.refused_writes(), 3u);
        EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav")).score, 1);
        EXPECT_TRUE(first.write("GAMEX", mine));
    }
    // The lock goes with its store.
    DiskSlotStore next(dir.string(), reg, "saver");
    EXPECT_TRUE(next.lock());
    EXPECT_TRUE(next.write("GAMEX", theirs));
}

TEST_F(DiskStore, TheLockHoldsAcrossProcesses) {
    DiskSlotStore mine(dir.string(), reg, "saver");
    ASSERT_TRUE(mine.lock());
    // A child process tries the same folder: it is told, and writes nothing.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::freopen("/dev/null", "w", stderr);
        DiskSlotStore other(dir.string(), reg, "saver");
        bool locked = other.lock();
        bool wrote = other.write("GAMEX", sample(1));
        ::_exit(!locked && !wrote && !fs::exists(dir / "GAMEX.sav") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DiskStore, AFailedWriteNeverUndoesAnotherWritersSave) {
    // Two stores without the lock, as two copies of an older game would be.
    // The second one's last rename fails just after the first has saved:
    // what the first reported as saved stays saved, with a backup.
    DiskSlotStore a(dir.string(), reg, "saver"), b(dir.string(), reg, "saver");
    Snapshot s1 = sample(1), winner = sample(2), loser = sample(3);
    s1.score = 1, winner.score = 2, loser.score = 3;
    ASSERT_TRUE(a.write("GAMEX", s1));
    FailingCalls calls;
    calls.fail_rename_to = b.path("GAMEX");
    calls.before_rename = [&] { EXPECT_TRUE(a.write("GAMEX", winner)); };
    b.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(b.write("GAMEX", loser));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot save slot 'GAMEX'"), std::string::npos) << said;
    EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav")).score, 2);
    EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav.bak")).score, 1);
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));
}

TEST_F(DiskStore, ARefusedWriteKeepsTheSaveAndItsBackup) {
    const DiskFailure cases[] = {
        {"full disk", [](FailingCalls& c, const std::string&) { c.fail_writes = true; }, "No space left on device"},
        {"rename refused", [](FailingCalls& c, const std::string& main) { c.fail_rename_to = main; },
         "cannot rename"},
        {"current save unreadable", [](FailingCalls& c, const std::string&) { c.fail_reads = 1; },
         "the current save cannot be read (cannot read it: Input/output error)"},
    };
    for (const DiskFailure& c : cases) {
        SCOPED_TRACE(c.what);
        empty_folder();
        DiskSlotStore store(dir.string(), reg, "saver");
        FailingCalls calls;
        const Kept kept = save_twice_then_fail(*this, store, c, calls);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.write("GAMEX", sample(4)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("the previous save is kept"), std::string::npos) << said;
        EXPECT_EQ(store.refused_writes(), 1u);
        expect_kept(*this, kept);
    }
}

TEST_F(DiskStore, AnIoErrorIsNotDamage) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 2);
    FailingCalls calls;
    calls.fail_reads = 1;  // the save itself; the backup reads
    store.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->score, 1);
    EXPECT_NE(said.find("cannot use save file " + main + " (cannot read it: Input/output error)"), std::string::npos)
        << said;
    // Nothing was moved: once the disk reads again, the save is there.
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));
    EXPECT_EQ(store.read("GAMEX")->score, 2);
}

// The save could not be read at start for a reason of the disk, not of its
// content: the game goes on from the backup (or from nothing), and the save,
// which may be the newer and sound one, is not replaced in that run.
TEST_F(DiskStore, ASaveTheDiskWouldNotGiveUpIsNeverReplacedInThatRun) {
    const DiskFailure cases[] = {
        {"no permission", [](FailingCalls& c, const std::string& main) { c.fail_open = main; },
         "cannot open it: Permission denied"},
        {"open fails", [](FailingCalls& c, const std::string& main) { c.fail_open = main, c.open_errno = EIO; },
         "cannot open it: Input/output error"},
        {"stat fails", [](FailingCalls& c, const std::string&) { c.fail_fstats = 1; },
         "cannot examine it: Input/output error"},
        {"read fails", [](FailingCalls& c, const std::string&) { c.fail_reads = 1; },
         "cannot read it: Input/output error"},
    };
    for (const DiskFailure& c : cases) {
        SCOPED_TRACE(c.what);
        empty_folder();
        DiskSlotStore store(dir.string(), reg, "saver");
        FailingCalls calls;
        const Kept kept = save_twice_then_fail(*this, store, c, calls);
        const std::string& main = kept.main;
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        store.set_file_calls(nullptr);  // the disk is well again
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.write("GAMEX", sample(4)));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->score, 1) << "the backup";
        EXPECT_EQ(said, "saver: cannot use save file " + main + " (" + c.says + "); trying the backup " + main +
                            ".bak; " + main + " is left as it is, and this run plays on without saving\n");
        EXPECT_EQ(store.refused_writes(), 3u);
        expect_kept(*this, kept);
        // Another slot of the same store saves as usual.
        EXPECT_TRUE(store.write("lol", sample(1)));
        // The next run reads the save again.
        DiskSlotStore next(dir.string(), reg, "saver");
        EXPECT_EQ(next.read("GAMEX")->score, 2);
    }

    // A backup that cannot be read, behind a damaged save, is kept too: it
    // may be the last good save there is.
    empty_folder();
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 2);
    spit(main, "damaged");
    FailingCalls calls;
    calls.fail_open = main + ".bak";
    store.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.read("GAMEX"));
    store.set_file_calls(nullptr);
    EXPECT_FALSE(store.write("GAMEX", sample(4)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(main + ".bak is left as it is, and this run plays on without saving\n"), std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_EQ(decoded(slurp(main + ".bak")).score, 1);
    EXPECT_EQ(slurp(main), "damaged");
}

// Each damaged save is put aside under a name of its own, never over one
// put aside before; past the limit the write is refused and the damaged
// save stays where it is.
TEST_F(DiskStore, DamagedSavesAreKeptSideBySide) {
    DiskSlotStore store(dir.string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    const std::string main = store.path("GAMEX");
    const std::string good = encode_snapshot(reg, sample(1));
    // Saves of other format numbers, each of its own content, and one that
    // is damaged in another way.
    auto of_version = [&](uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[8 + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
        return b;
    };
    std::vector<std::string> put;
    for (uint32_t v : {0u, 2u, 99u, 3u, 4u, 5u, 6u}) put.push_back(of_version(v));
    put.push_back("not a save at all");
    ASSERT_EQ(put.size(), static_cast<size_t>(DiskSlotStore::kMaxDamaged));
    for (size_t k = 0; k < put.size(); ++k) {
        spit(main, put[k]);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.write("GAMEX", sample(2)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(store.read("GAMEX"));
    }
    EXPECT_EQ(store.damaged_path("GAMEX", 1), main + ".damaged");
    EXPECT_EQ(store.damaged_path("GAMEX", 2), main + ".damaged.2");
    for (int k = 1; k <= DiskSlotStore::kMaxDamaged; ++k)
        EXPECT_EQ(slurp(store.damaged_path("GAMEX", k)), put[static_cast<size_t>(k - 1)]) << k;

    const std::string one_more = of_version(7);
    spit(main, one_more);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("GAMEX", sample(3)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("8 damaged saves already stand beside it"), std::string::npos) << said;
    EXPECT_EQ(slurp(main), one_more);
    EXPECT_FALSE(fs::exists(main + ".damaged.9"));
    // Once one is moved away, saving goes on, into the name made free.
    fs::remove(store.damaged_path("GAMEX", 3));
    EXPECT_TRUE(store.write("GAMEX", sample(3)));
    EXPECT_EQ(slurp(store.damaged_path("GAMEX", 3)), one_more);
    EXPECT_EQ(slurp(store.damaged_path("GAMEX", 4)), put[3]);
}

// The lock is what keeps a second copy of the game from undoing the first
// one's saves: when it cannot be had, for whatever reason, the store says so
// once and never writes.
TEST_F(DiskStore, WithoutTheLockNothingIsWritten) {
    spit(dir / "elsewhere", "someone else's file");
    spit(dir / "afile", "a file, where a folder would have to be");
    struct Case {
        const char* what;
        std::string folder;
        void (*arrange)(const fs::path& folder, const fs::path& dir);
        const char* says;
    } cases[] = {
        {"a link at the lock", (dir / "link").string(),
         [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "elsewhere", f / "lock"); },
         "it is a symbolic link"},
        {"a folder at the lock", (dir / "folder").string(),
         [](const fs::path& f, const fs::path&) { fs::create_directory(f / "lock"); }, "it is a folder"},
        {"a pipe at the lock", (dir / "pipe").string(),
         [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo((f / "lock").c_str(), 0644), 0); },
         "it is not a regular file"},
        {"no folder can be made", (dir / "afile" / "saves").string(), nullptr, "the folder cannot be created"},
    };
    ::alarm(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange) {
            fs::create_directories(c.folder);
            c.arrange(c.folder, dir);
        }
        DiskSlotStore store(c.folder, reg, "saver");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.lock());
        EXPECT_FALSE(store.lock());
        EXPECT_TRUE(store.read_only());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.write("GAMEX", sample(1)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "saver: cannot take the lock " + (fs::path(c.folder) / "lock").string() + " (" +
                            c.says + (c.arrange ? "" : ": Not a directory") + "); this one plays on without saving\n");
        EXPECT_EQ(store.refused_writes(), 3u);
        EXPECT_FALSE(fs::exists(fs::path(c.folder) / "GAMEX.sav"));
    }
    ::alarm(0);
    EXPECT_EQ(slurp(dir / "elsewhere"), "someone else's file");
}

// Listing the folder can fail like any read of the disk: the sweep of
// leftover temporaries then removes nothing, and the store goes on.
TEST_F(DiskStore, AListingThatFailsSweepsNothing) {
    const std::string main = (dir / "GAMEX.sav").string();
    spit(main, encode_snapshot(reg, sample(1)));
    for (const char* t : {".tmp.a1b2c3", ".bak.d4e5f6"}) spit(main + t, "left by a run cut short");
    {
        DiskSlotStore store(dir.string(), reg, "saver");
        FailingCalls calls;
        calls.fail_listing = true;
        store.set_file_calls(&calls);
        EXPECT_TRUE(store.lock());
        EXPECT_TRUE(fs::exists(main + ".tmp.a1b2c3"));
        EXPECT_TRUE(fs::exists(main + ".bak.d4e5f6"));
        store.set_file_calls(nullptr);
        EXPECT_TRUE(store.write("GAMEX", sample(2)));
    }
    DiskSlotStore next(dir.string(), reg, "saver");
    EXPECT_TRUE(next.lock());
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak", "lock"}));
}

TEST_F(DiskStore, ANamedPipeIsDamagedNotWaitedFor) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 1);
    fs::remove(main);
    ASSERT_EQ(::mkfifo(main.c_str(), 0644), 0);
    ::alarm(20);  // a hang ends the test run instead of blocking it for ever
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s) << "the backup is read";
    EXPECT_EQ(s->score, 1);
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
    Snapshot fresh = sample(2);
    fresh.score = 2;
    ASSERT_TRUE(store.write("GAMEX", fresh));
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(main + ".damaged"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_EQ(decoded(slurp(main + ".bak")).score, 1);
    EXPECT_EQ(store.read("GAMEX")->score, 2);
}

// Saves from elsewhere ----------------------------------------------------------

TEST_F(DiskStore, ASaveFromAnotherVersionKeepsItsProgress) {
    // Another version had a type, a sprite and a room this one does not.
    Registry other;
    for (const char* n : {"NORMAL", "OBJETO_VIEJO"}) other.define(n);
    SpriteDef old_sprite;
    old_sprite.name = "viejo";
    other.add_sprite(old_sprite);
    Snapshot theirs = sample(0);
    theirs.room = "NIVEL_QUITADO";
    for (int i = 0; i < 3; ++i) {
        Instance in;
        Filler f{other, i + 1};
        InstanceAccess::fields(in, f);
        theirs.instances.push_back(in);
    }
    const std::string bytes = encode_snapshot(other, theirs);

    std::string why;
    Snapshot strict;
    EXPECT_FALSE(decode_snapshot(reg, bytes, strict, why)) << "a whole game cannot be had from it";
    Snapshot kept;
    ASSERT_EQ(decode_save(reg, bytes, kept, why, true), Decoded::ProgressOnly);
    EXPECT_NE(why.find("which this game does not have"), std::string::npos) << why;
    EXPECT_TRUE(kept.progress_only);
    EXPECT_TRUE(kept.instances.empty());
    EXPECT_EQ(kept.score, theirs.score);
    EXPECT_EQ(kept.lives, theirs.lives);
    EXPECT_EQ(kept.globals, theirs.globals);

    // From disk: said once, and a world takes the counters and globals and
    // stays in the room it is in.
    spit(dir / "GAMEX.sav", bytes);
    DiskSlotStore store(dir.string(), reg, "saver");
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("another version"), std::string::npos) << said;
    HeadlessServices svc;
    std::vector<RoomDef> rooms(1);
    rooms[0].name = "MENU_PRINCIPAL";
    rooms[0].placements.push_back({reg.find("O_PISO_01"), 10, 10});
    World w(reg, rooms, svc);
    w.drawing = false;
    w.start(0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.apply(*s));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(w.room().name, "MENU_PRINCIPAL");
    EXPECT_EQ(w.count(reg.find("O_PISO_01")), 1);
    EXPECT_EQ(w.score, theirs.score);
    EXPECT_EQ(w.lives, theirs.lives);
    EXPECT_EQ(w.globals, theirs.globals);
    // A save it writes is whole again, and the old one its backup.
    ASSERT_TRUE(store.write("GAMEX", w.snapshot()));
    EXPECT_EQ(slurp(dir / "GAMEX.sav.bak"), bytes);
}

TEST_F(DiskStore, ASaveNamingARoomThisGameLacksKeepsItsProgress) {
    Snapshot s = sample(2);
    s.room = "NIVEL_QUITADO";
    HeadlessServices svc;
    std::vector<RoomDef> rooms(1);
    rooms[0].name = "MENU_PRINCIPAL";
    World w(reg, rooms, svc);
    w.drawing = false;
    w.start(0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.apply(s));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("names room 'NIVEL_QUITADO'"), std::string::npos) << said;
    EXPECT_EQ(w.room().name, "MENU_PRINCIPAL");
    EXPECT_EQ(w.score, s.score);
    EXPECT_EQ(w.globals, s.globals);
    EXPECT_TRUE(w.snapshot().instances.empty());
}
