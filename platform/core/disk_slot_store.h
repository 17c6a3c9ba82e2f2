// Save slots on disk: one file per slot in a folder, each written so that a
// crash, a full disk or a second copy of the program never loses the last
// good save or its backup.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace eng {

// The system calls a store makes that can fail in ways a test cannot
// arrange on a healthy disk (a bad sector, a rename the file system
// refuses). Tests put their own in place.
struct FileCalls {
    virtual ~FileCalls() = default;
    virtual ssize_t read(int fd, void* buf, size_t n);
    virtual ssize_t write(int fd, const void* buf, size_t n);
    virtual int rename(const char* from, const char* to);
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
    // store is destroyed. When another process holds it, says so once and
    // returns false: this store then reads but never writes. A folder that
    // cannot be locked at all (no such support, cannot be created) is used
    // as it is.
    bool lock();
    bool read_only() const { return read_only_; }

    bool write(const std::string& slot, const Snapshot& s) override;
    std::optional<Snapshot> read(const std::string& slot) override;
    // Writes refused since the store was made (each one said why, except
    // in a read-only store).
    size_t refused_writes() const { return refused_; }

    const std::string& dir() const { return dir_; }
    // DIR/SLOT.sav; the backup is that plus ".bak".
    std::string path(const std::string& slot) const;

    void set_file_calls(FileCalls* calls) { calls_ = calls; }

private:
    struct Loaded;
    Loaded load_file(const std::string& path);
    void say(const std::string& msg) const;

    std::string dir_;
    const Registry& reg_;
    std::string app_;
    FileCalls* calls_;
    int lock_fd_ = -1;
    bool read_only_ = false;
    size_t refused_ = 0;
};

} // namespace eng
