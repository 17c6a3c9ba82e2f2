// Save slots on disk: one file per slot in a folder, each written so that a
// crash, a full disk or a second copy of the program never loses the last
// good save or its backup.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <sys/types.h>

namespace eng {

// The system calls a store makes that can fail in ways a test cannot
// arrange on a healthy disk (a bad sector, a rename the file system
// refuses, a permission that root never meets). Tests put their own in
// place.
struct FileCalls {
    virtual ~FileCalls() = default;
    // Opening a save to read it.
    virtual int open(const char* path, int flags);
    virtual int fstat(int fd, struct stat* st);
    virtual ssize_t read(int fd, void* buf, size_t n);
    virtual ssize_t write(int fd, const void* buf, size_t n);
    virtual int rename(const char* from, const char* to);
    // Steps a listing of the folder to its next entry; a failure goes to `ec`.
    virtual void next_entry(std::filesystem::directory_iterator& it, std::error_code& ec);
};

class DiskSlotStore : public SlotStore {
public:
    // `dir` is created on the first write when missing. `app` starts every
    // message the store prints.
    DiskSlotStore(std::string dir, const Registry& reg, std::string app);
    ~DiskSlotStore() override;
    DiskSlotStore(const DiskSlotStore&) = delete;
    DiskSlotStore& operator=(const DiskSlotStore&) = delete;

    // $XDG_DATA_HOME/APP, else $HOME/.local/share/APP.
    static std::string default_dir(std::string_view app);
    // Slot names are the program's own; anything but [A-Za-z0-9_] (and the
    // empty name) is refused, so a name can never reach outside the dir.
    static bool valid_slot_name(std::string_view slot);

    // Takes the folder's advisory lock (flock on DIR/lock), held until the
    // store is destroyed. When it cannot be had, for any reason (another
    // process holds it, the folder cannot be made, something other than a
    // plain file stands at DIR/lock, no lock support), says so once and
    // returns false: this store then reads but never writes. Taking it
    // clears the temporaries a cut-short write left.
    bool lock();
    bool read_only() const { return read_only_; }

    // A slot whose save (or backup) a read could not read, for a reason of
    // the disk rather than of its content, is never written again by this
    // store: the game in play may come from the older backup, or from
    // nothing, and must not replace a save that may well be sound. The read
    // says so, once.
    bool write(const std::string& slot, const Snapshot& s) override;
    std::optional<Snapshot> read(const std::string& slot) override;
    // Writes refused since the store was made (each one said why, except
    // in a read-only store).
    size_t refused_writes() const { return refused_; }

    const std::string& dir() const { return dir_; }
    // DIR/SLOT.sav; the backup is that plus ".bak".
    std::string path(const std::string& slot) const;
    // Where the k-th damaged save of a slot is put aside (k from 1):
    // SLOT.sav.damaged, then SLOT.sav.damaged.2 and on. None is ever
    // replaced; past kMaxDamaged of them a write is refused.
    std::string damaged_path(const std::string& slot, int k) const;
    static constexpr int kMaxDamaged = 8;

    // nullptr puts the system's own calls back.
    void set_file_calls(FileCalls* calls);

private:
    struct Loaded;
    Loaded load_file(const std::string& path);
    void say(const std::string& msg) const;
    void sweep_temporaries();

    std::string dir_;
    const Registry& reg_;
    std::string app_;
    FileCalls* calls_;
    int lock_fd_ = -1;
    bool read_only_ = false;
    std::set<std::string> held_;  // slots left alone for the rest of the run
    size_t refused_ = 0;
};

} // namespace eng
