// Save slots on disk: the byte format of a saved game and a SlotStore that
// keeps one file per slot in a directory.
//
// File layout, every number little-endian:
//   magic    8 bytes  "CCSAVE" 0x1A 0x0A (the last two catch text-mode
//                     transfers that rewrite line ends or stop at ^Z)
//   version  u32      kSaveVersion
//   length   u64      payload bytes
//   payload  ...      see save_format.cpp
//   crc      u32      zlib CRC-32 of everything before it
// Types and sprites are stored by name, so a save survives a reordering of
// the type table; a name this game does not have rejects the whole file.
#pragma once

#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char kSaveMagic[8] = {'C', 'C', 'S', 'A', 'V', 'E', '\x1A', '\n'};
inline constexpr uint32_t kSaveVersion = 1;
// Magic, version and length before the payload, the checksum after it.
inline constexpr size_t kSaveHeaderSize = 8 + 4 + 8;
inline constexpr size_t kSaveTrailerSize = 4;

// Instances whose type is not in the registry are left out (a world would
// drop them on load anyway); a sprite id the registry does not know is
// stored as no sprite.
std::string encode_snapshot(const Registry& reg, const Snapshot& s);

// Reads a whole file. On any fault (wrong magic, other version, length
// mismatch, checksum, unknown name, a value out of range, trailing bytes)
// returns false, leaves `out` untouched and says what is wrong in `error`
// (no file name: the caller adds it).
bool decode_snapshot(const Registry& reg, std::string_view bytes, Snapshot& out, std::string& error);

// Puts the header and checksum of the current version around a payload.
std::string frame_save_payload(std::string_view payload);

class DiskSlotStore : public SlotStore {
public:
    // `dir` is created on the first write when missing.
    DiskSlotStore(std::string dir, const Registry& reg);

    // $XDG_DATA_HOME/cube-cadence, else $HOME/.local/share/cube-cadence.
    static std::string default_dir();
    // Slot names are the game's own; anything but [A-Za-z0-9_] (and the
    // empty name) is refused, so a name can never reach outside the dir.
    static bool valid_slot_name(std::string_view slot);

    bool write(const std::string& slot, const Snapshot& s) override;
    std::optional<Snapshot> read(const std::string& slot) override;

    const std::string& dir() const { return dir_; }
    // DIR/SLOT.sav; the backup is that plus ".bak".
    std::string path(const std::string& slot) const;

private:
    std::string dir_;
    const Registry& reg_;
};

} // namespace eng
