#include "platform/core/disk_slot_store.h"

#include "platform/core/file.h"
#include "platform/core/save_format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

int FileCalls::open(const char* path, int flags) { return ::open(path, flags); }
int FileCalls::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
ssize_t FileCalls::read(int fd, void* buf, size_t n) { return ::read(fd, buf, n); }
ssize_t FileCalls::write(int fd, const void* buf, size_t n) { return ::write(fd, buf, n); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
void FileCalls::next_entry(std::filesystem::directory_iterator& it, std::error_code& ec) { it.increment(ec); }

namespace {

namespace fs = std::filesystem;

FileCalls g_system_calls;

std::string sys_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// Makes the names in a directory durable. Some file systems cannot sync a
// directory; that is no reason to call the save failed.
void sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` to a new file named PREFIX plus six random characters,
// created exclusively: whatever stands at a guessable name (a link planted
// there, a file left by a crash, another writer's temporary) is never
// opened. Returns the name, or "" with `why` set.
std::string write_new_file(FileCalls& calls, const std::string& prefix, const std::string& bytes, std::string& why) {
    std::string name = prefix + "XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        why = sys_error("cannot create " + prefix + "*");
        return "";
    }
    auto fail = [&](const std::string& what) {
        why = sys_error(what + " " + name);
        ::close(fd);
        ::unlink(name.c_str());
        return std::string();
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t k = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return fail("cannot write");
        done += static_cast<size_t>(k);
    }
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        why = sys_error("cannot close " + name);
        ::unlink(name.c_str());
        return "";
    }
    return name;
}

} // namespace

struct DiskSlotStore::Loaded {
    // Unreadable: the file is there but reading it failed (an I/O error, no
    // permission); nothing is known of its content, so it is neither used
    // nor moved. Damaged: its content fails the checks, or it is no file.
    enum State { Missing, Unreadable, Damaged, Good } state = Missing;
    std::string why;
    std::string bytes;
    Snapshot snap;
};

DiskSlotStore::DiskSlotStore(std::string dir, const Registry& reg, std::string app)
    : dir_(dir.empty() ? std::string(".") : std::move(dir)), reg_(reg), app_(std::move(app)),
      calls_(&g_system_calls) {}

DiskSlotStore::~DiskSlotStore() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

void DiskSlotStore::set_file_calls(FileCalls* calls) { calls_ = calls ? calls : &g_system_calls; }

void DiskSlotStore::say(const std::string& msg) const { std::fprintf(stderr, "%s: %s\n", app_.c_str(), msg.c_str()); }

DiskSlotStore::Loaded DiskSlotStore::load_file(const std::string& path) {
    Loaded l;
    // Non-blocking, so a named pipe put at the save's name cannot hang the
    // open; the regular-file check below then turns it away.
    int fd = calls_->open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return l;
        l.state = Loaded::Unreadable;
        l.why = sys_error("cannot open it");
        return l;
    }
    struct stat st;
    if (calls_->fstat(fd, &st) != 0) {
        l.state = Loaded::Unreadable;
        l.why = sys_error("cannot examine it");
    } else if (!S_ISREG(st.st_mode)) {
        l.state = Loaded::Damaged;
        l.why = "it is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kSaveFile.limit) {
        l.state = Loaded::Damaged;
        l.why = "it is " + std::to_string(st.st_size) + " bytes long, far too large for a save file";
    } else {
        l.bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < l.bytes.size()) {
            ssize_t k = calls_->read(fd, l.bytes.data() + got, l.bytes.size() - got);
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) {
                l.state = Loaded::Unreadable;
                l.why = sys_error("cannot read it");
                break;
            }
            if (k == 0) break;  // shrank while being read
            got += static_cast<size_t>(k);
        }
        l.bytes.resize(got);
    }
    ::close(fd);
    if (l.state != Loaded::Missing) return l;
    switch (decode_save(reg_, l.bytes, l.snap, l.why, true)) {
    case Decoded::Refused: l.state = Loaded::Damaged; break;
    case Decoded::Whole: l.state = Loaded::Good; break;
    case Decoded::ProgressOnly:
        l.state = Loaded::Good;
        l.why = "it comes from another version of the game (" + l.why + ")";
        break;
    }
    return l;
}

std::string DiskSlotStore::default_dir(std::string_view app) {
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / app).string();
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / app).string();
    return std::string(app);
}

bool DiskSlotStore::valid_slot_name(std::string_view slot) {
    if (slot.empty() || slot.size() > 64) return false;
    for (char c : slot) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string DiskSlotStore::path(const std::string& slot) const { return (fs::path(dir_) / (slot + ".sav")).string(); }

std::string DiskSlotStore::damaged_path(const std::string& slot, int k) const {
    // Built by appending: GCC 12 at -O3 misreads "." + std::to_string(k) as
    // an overlapping copy (-Wrestrict).
    std::string p = path(slot) + ".damaged";
    if (k > 1) p.append(".").append(std::to_string(k));
    return p;
}

// With the lock held no other writer is at work: temporaries left in the
// folder are from a run that was cut short. A listing that fails part way
// is not trusted with a removal: nothing is swept then.
void DiskSlotStore::sweep_temporaries() {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; calls_->next_entry(it, ec)) {
        const std::string n = it->path().filename().string();
        const size_t at = n.rfind('.');
        if (at == std::string::npos || n.size() - at != 7) continue;
        const std::string_view kind = std::string_view(n).substr(0, at);
        if (kind.ends_with(".sav.tmp") || kind.ends_with(".sav.bak")) stale.push_back(it->path());
    }
    if (ec) return;
    for (const fs::path& p : stale) ::unlink(p.c_str());
}

// Without the lock nothing tells this store that it is the only writer, so
// it never writes: a second copy of the game would otherwise undo what the
// first reported saved.
bool DiskSlotStore::lock() {
    if (lock_fd_ >= 0) return true;
    if (read_only_) return false;
    const std::string name = (fs::path(dir_) / "lock").string();
    auto no_lock = [&](const std::string& why) {
        read_only_ = true;
        say("cannot take the lock " + name + " (" + why + "); this one plays on without saving");
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return no_lock("the folder cannot be created: " + ec.message());
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int e = errno;
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return no_lock("it is a symbolic link");
        if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return no_lock("it is a folder");
        return no_lock(std::strerror(e));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return no_lock("it is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock_fd_ = fd;
        sweep_temporaries();
        return true;
    }
    const int e = errno;
    ::close(fd);
    if (e != EWOULDBLOCK) return no_lock(std::strerror(e));
    read_only_ = true;
    say("another copy is using the save folder " + dir_ + "; this one plays on without saving");
    return false;
}

// A write never leaves the slot without a loadable save, and never takes
// back what another writer saved:
//   1. the new save goes to a fresh temporary, synced.
//   2. a good SLOT.sav is copied to a second fresh temporary, synced; a
//      damaged one is renamed to the first free SLOT.sav.damaged[.K], so it
//      stays there to look at beside any damaged before, and the backup
//      still holds the last good save.
//   3. the first temporary is renamed over SLOT.sav: the one step that
//      replaces the save, all at once.
//   4. the copy is renamed over SLOT.sav.bak.
// A failure before step 3 removes the temporaries and leaves SLOT.sav and
// SLOT.sav.bak as they were; so does a SLOT.sav that cannot be read, which
// refuses the write and every later one (see read). A crash leaves at worst
// an older backup and a stray temporary, which the next lock holder clears.
bool DiskSlotStore::write(const std::string& slot, const Snapshot& s) {
    const std::string main = path(slot);
    auto refuse = [&](const std::string& why) {
        ++refused_;
        say("cannot save slot '" + printable(slot) + "' to " + printable(main) + ": " + why + "; the previous save is kept");
        return false;
    };
    if (!valid_slot_name(slot)) return refuse("the slot name is not letters, digits and '_'");
    if (read_only_ || held_.count(slot)) {
        ++refused_;  // said once, when the lock was refused or the save could not be read
        return false;
    }

    std::string bytes = encode_snapshot(reg_, s);
    {
        // Never replace a save with one that could not be read back.
        Snapshot check;
        std::string why;
        if (!decode_snapshot(reg_, bytes, check, why)) return refuse("the game's state cannot be stored (" + why + ")");
    }

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return refuse("cannot create the folder " + dir_ + ": " + ec.message());

    Loaded current = load_file(main);
    if (current.state == Loaded::Unreadable) {
        held_.insert(slot);
        return refuse("the current save cannot be read (" + current.why + "); this run plays on without saving it");
    }
    std::string damaged;
    if (current.state == Loaded::Damaged) {
        for (int k = 1; k <= kMaxDamaged && damaged.empty(); ++k) {
            struct stat st;
            const std::string p = damaged_path(slot, k);
            if (::lstat(p.c_str(), &st) != 0 && errno == ENOENT) damaged = p;
        }
        if (damaged.empty())
            return refuse("it is damaged (" + current.why + "), and " + std::to_string(kMaxDamaged) +
                          " damaged saves already stand beside it; move them away to save again");
    }

    std::string why;
    const std::string tmp = write_new_file(*calls_, main + ".tmp.", bytes, why);
    if (tmp.empty()) return refuse(why);
    std::string bak_copy;
    if (current.state == Loaded::Good) {
        bak_copy = write_new_file(*calls_, main + ".bak.", current.bytes, why);
        if (bak_copy.empty()) {
            ::unlink(tmp.c_str());
            return refuse(why);
        }
    }
    auto drop_temporaries = [&] {
        ::unlink(tmp.c_str());
        if (!bak_copy.empty()) ::unlink(bak_copy.c_str());
    };
    if (current.state == Loaded::Damaged) {
        if (calls_->rename(main.c_str(), damaged.c_str()) != 0) {
            why = sys_error("cannot rename " + main + " to " + damaged);
            drop_temporaries();
            return refuse(why);
        }
    }
    if (calls_->rename(tmp.c_str(), main.c_str()) != 0) {
        why = sys_error("cannot rename " + tmp + " to " + main);
        drop_temporaries();
        sync_dir(dir_);
        return refuse(why);
    }
    if (!bak_copy.empty()) {
        const std::string bak = main + ".bak";
        if (calls_->rename(bak_copy.c_str(), bak.c_str()) != 0) {
            // The save itself is in place; only the backup is older.
            say("saved slot '" + printable(slot) + "', but " + sys_error("cannot rename " + bak_copy + " to " + bak) +
                "; the older backup is kept");
            ::unlink(bak_copy.c_str());
        }
    }
    sync_dir(dir_);
    return true;
}

// Reading never changes a file: a damaged save stays as it is for the next
// write to move aside.
std::optional<Snapshot> DiskSlotStore::read(const std::string& slot) {
    const std::string main = path(slot), bak = main + ".bak";
    if (!valid_slot_name(slot)) {
        say("cannot load slot '" + printable(slot) + "': the slot name is not letters, digits and '_'");
        return std::nullopt;
    }
    // A save from another version is used for what it still holds, and
    // that is said once, here.
    auto use = [&](Loaded& l, const std::string& path) {
        if (l.snap.progress_only)
            say("save file " + path + ": " + l.why + "; keeping only its score, lives and globals");
        return std::optional<Snapshot>(std::move(l.snap));
    };
    Loaded m = load_file(main);
    if (m.state == Loaded::Good) return use(m, main);
    Loaded b = load_file(bak);
    // A file the disk would not give up (no permission, an I/O error) says
    // nothing of its content: it may be the sound, newer save. The game then
    // goes on from the backup or from nothing, and saving that over it would
    // lose it for good; so the slot is not written again in this run.
    std::string held;
    if (m.state == Loaded::Unreadable || b.state == Loaded::Unreadable) {
        if (held_.insert(slot).second)
            held = "; " + (m.state == Loaded::Unreadable ? main : bak) +
                   " is left as it is, and this run plays on without saving";
    }
    if (m.state == Loaded::Missing) {
        if (b.state == Loaded::Missing) return std::nullopt;  // nothing saved yet
        if (b.state == Loaded::Good) {
            say("save file " + main + " is missing; loading the backup " + bak);
            return use(b, bak);
        }
        say("save file " + main + " is missing and its backup " + bak + " cannot be used (" + b.why +
            "); starting without a saved game" + held);
        return std::nullopt;
    }
    if (b.state == Loaded::Missing) {
        say("cannot use save file " + main + " (" + m.why + ") and there is no backup; starting without a saved game" +
            held);
        return std::nullopt;
    }
    if (b.state == Loaded::Good) {
        say("cannot use save file " + main + " (" + m.why + "); trying the backup " + bak + held);
        return use(b, bak);
    }
    say("cannot use save file " + main + " (" + m.why + "); trying the backup " + bak);
    say("cannot use the backup " + bak + " either (" + b.why + "); starting without a saved game" + held);
    return std::nullopt;
}

} // namespace eng
