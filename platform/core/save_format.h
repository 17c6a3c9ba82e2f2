// The byte format of a saved game.
//
// File layout, every number little-endian:
//   magic    8 bytes  "CCSAVE" 0x1A 0x0A (the last two catch text-mode
//                     transfers that rewrite line ends or stop at ^Z)
//   version  u32      kSaveVersion
//   length   u64      payload bytes
//   payload  ...      see save_format.cpp
//   crc      u32      zlib CRC-32 of everything before it
// Types and sprites are stored by name, so a save survives a reordering of
// the type table. A save that names a type or sprite this game does not have
// (one from another version) can still give its progress: see decode_save.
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

enum class Decoded { Refused, Whole, ProgressOnly };
// As decode_snapshot; with `keep_progress` set, a file that is sound but
// names a type or sprite this game does not have gives ProgressOnly: `out`
// holds the room name, score, lives, globals and display, no instances, and
// has progress_only set; `error` says what it names.
Decoded decode_save(const Registry& reg, std::string_view bytes, Snapshot& out, std::string& error,
                    bool keep_progress);

// A name from a file as it can be shown in a message, whatever bytes it
// holds: control bytes become \xNN.
std::string printable(std::string_view name);

// Puts the header and checksum of the current version around a payload.
std::string frame_save_payload(std::string_view payload);

} // namespace eng
