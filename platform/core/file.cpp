/*
 * Reads whole regular files under a size limit, and resolves links so that a path can be tested
 * for lying inside a folder. read_file examines the open descriptor, not the path, so the file
 * checked is the file read. resolves_within compares text and needs a folder that has already been
 * through resolved_path.
 */
#include "platform/core/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

std::optional<std::string> read_file(const std::string& path, const FileKind& kind, std::string& why) {
    // Non-blocking, so a named pipe at the path cannot hang the open; the
    // regular-file check then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    auto fail = [&](std::string what) {
        why = std::move(what);
        ::close(fd);
        return std::nullopt;
    };
    const std::string too_large = "is larger than " + std::string(kind.what) + " can be (" +
                                  std::to_string(kind.limit >> 20) + " MiB at most)";
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    if (static_cast<uint64_t>(st.st_size) > kind.limit) return fail(too_large);
    // Read to the end rather than to the size seen: the file may change while
    // it is read, and some files report no size at all.
    std::string bytes;
    // The spare byte leaves room for the read that returns 0: a 10-byte file gets 11 bytes, fills
    // 10 and ends without growing. A file reporting size 0 starts at 1 byte, then grows to 4096,
    // 8192 and on, but never past limit + 1, which is enough to prove it too large.
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > kind.limit) return fail(too_large);
            bytes.resize(std::min(kind.limit + 1, std::max<size_t>(got * 2, 4096)));
        }
        const ssize_t k = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
        if (k == 0) break;
        got += static_cast<size_t>(k);
    }
    ::close(fd);
    if (got > kind.limit) {
        why = too_large;
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

std::string resolved_path(const std::string& path) {
    std::error_code ec;
    const std::string p = path.empty() ? "." : path;
    const std::filesystem::path r = std::filesystem::canonical(p, ec);
    return ec ? p : r.string();
}

bool resolves_within(const std::string& path, const std::string& folder) {
    std::error_code ec;
    const std::string p = std::filesystem::canonical(path, ec).string();
    if (ec) return true;
    if (folder.empty()) return false;
    // The prefix must end at a separator: for folder /a/rooms, the path /a/rooms2/x matches the
    // text but has '2' next, so it is outside. The folder itself does not count as inside.
    return p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '/' || p[folder.size()] == '/');
}

} // namespace eng
