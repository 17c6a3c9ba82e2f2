// Whole-file reads, for every loader that takes a file's text at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// What a loader reads, and the most it takes from one such file: far above
// any real one, so a wrong path (a device, a huge file) fails at once with a
// message instead of filling memory.
struct FileKind {
    const char* what;  // for messages: "a room file"
    size_t limit;      // bytes
};
inline constexpr FileKind kRoomText{"a room file", size_t{16} << 20};  // rooms, layouts, the room list
inline constexpr FileKind kSpriteText{"a sprite sheet", size_t{16} << 20};
inline constexpr FileKind kInputText{"an input script", size_t{64} << 20};
inline constexpr FileKind kSongText{"a song score", size_t{16} << 20};
// A save of thousands of instances is well under a megabyte.
inline constexpr FileKind kSaveFile{"a save file", size_t{256} << 20};

// The file's bytes as they are. Only a regular file of at most kind.limit
// bytes is read: anything else (missing, a folder, a device or pipe, too
// large, a read error) gives nullopt and says why in `why` ("is not a
// regular file"), without the file's name: the caller puts it in front.
std::optional<std::string> read_file(const std::string& path, const FileKind& kind, std::string& why);

// The path with every link and "." or ".." resolved ("" is the working
// folder); as given when it cannot be resolved.
std::string resolved_path(const std::string& path);
// Whether `path`, every link resolved, lies inside `folder` (as
// resolved_path gives it). A path that cannot be resolved (a missing file)
// counts as inside: reading it then says what is wrong.
bool resolves_within(const std::string& path, const std::string& folder);

} // namespace eng
