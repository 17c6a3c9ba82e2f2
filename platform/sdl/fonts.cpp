/*
 * Picks one TrueType file when a Fonts object is built, then turns strings into coverage masks
 * with it. The constructor keeps the result of find() in path_, and raster() goes through font(),
 * which opens a size on first request and keeps it in sizes_ until the destructor closes it. An
 * empty path_ means text is off: font() then returns nullptr and raster() returns false.
 */
#include "platform/sdl/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sdlfe {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPreferred = "DejaVuSans-Bold.ttf";

// The error_code overload makes a missing or unreadable path come back as false instead of an
// exception.
bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Best font file under `dir`: the preferred face, else any bold TrueType
// face, else any TrueType face. Depth-limited, and unreadable folders are
// skipped rather than failing the search.
std::string search(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    std::string bold, any;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    // A failed increment sets ec and ends the walk, and the best face found so far is still
    // returned.
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in `dir` have depth 0, so files up to four folders down are looked at.
        // Recursion is turned off here so the walk does not descend further.
        if (it.depth() > 4) { it.disable_recursion_pending(); continue; }
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        std::string ext = p.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext != ".ttf" || !is_file(p)) continue;
        if (name == kPreferred) return p.string();
        if (bold.empty() && name.find("Bold") != std::string::npos && name.find("Oblique") == std::string::npos &&
            name.find("Italic") == std::string::npos)
            bold = p.string();
        if (any.empty()) any = p.string();
    }
    return !bold.empty() ? bold : any;
}

std::vector<fs::path> system_dirs() {
    std::vector<fs::path> dirs;
    const char* home = std::getenv("HOME");
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home) dirs.emplace_back(fs::path(data_home) / "fonts");
    else if (home && *home) dirs.emplace_back(fs::path(home) / ".local/share/fonts");
    if (home && *home) dirs.emplace_back(fs::path(home) / ".fonts");
    const char* data_dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = (data_dirs && *data_dirs) ? data_dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    // Splits at colons and skips empty entries: "/a::/b" gives /a/fonts and /b/fonts. The last
    // entry has no colon after it, so its end is the list's size, and start then moves past the
    // size and stops the loop.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.emplace_back(fs::path(list.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    dirs.emplace_back("/usr/share/fonts");
    return dirs;
}

}  // namespace

std::string Fonts::find(const std::vector<std::string>& extra_dirs) {
    // Whatever face an extra folder holds wins here, even one that is not the preferred face. In
    // the system folders below, another face is only kept as the fallback while the search for
    // kPreferred goes on.
    for (const std::string& d : extra_dirs) {
        std::string f = search(d);
        if (!f.empty()) return f;
    }
    // The usual places first: no folder walk needed on most systems.
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
                          "/usr/local/share/fonts/DejaVuSans-Bold.ttf"})
        if (is_file(p)) return p;
    std::string fallback;
    for (const fs::path& d : system_dirs()) {
        std::string f = search(d);
        if (f.empty()) continue;
        if (fs::path(f).filename() == kPreferred) return f;
        if (fallback.empty()) fallback = f;
    }
    return fallback;
}

Fonts::Fonts(const std::vector<std::string>& extra_dirs) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        SDL_Log("text disabled: %s", TTF_GetError());
        return;
    }
    ttf_ = true;
    path_ = find(extra_dirs);
    if (path_.empty()) SDL_Log("text disabled: no TrueType font found (install fonts-dejavu-core)");
}

Fonts::~Fonts() {
    for (auto& [px, f] : sizes_) TTF_CloseFont(f);
    sizes_.clear();
}

TTF_Font* Fonts::font(int px) {
    if (path_.empty()) return nullptr;
    // Clamping comes before the lookup, so requests for 1 and 4 pixels share one cached font. The
    // map owns the pointer, and callers must not close it.
    px = std::clamp(px, 4, 400);
    auto it = sizes_.find(px);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    if (!f) {
        SDL_Log("cannot open font %s: %s", path_.c_str(), TTF_GetError());
        // Clearing the path turns text off for good, so a bad file is tried and logged once and
        // not on every draw.
        path_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes_[px] = f;
    return f;
}

// On false, `mask`, `w` and `h` are left as they were. On true, `mask` holds w * h alpha bytes,
// row by row without padding.
bool Fonts::raster(const std::string& text, int px, std::vector<uint8_t>& mask, int& w, int& h) {
    TTF_Font* f = font(px);
    if (!f || text.empty()) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!a) return false;
    // Crop to the inked rows so labels centre on what is seen.
    int top = a->h, bottom = -1;
    SDL_LockSurface(a);
    auto at = [&](int x, int y) {
        // `pitch` is in bytes and may exceed the width times four, so the row is found in bytes
        // before the cast. In ARGB8888 alpha is the top byte of the 32-bit value on either byte
        // order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        return uint8_t(row[x] >> 24);
    };
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (at(x, y)) { top = std::min(top, y); bottom = std::max(bottom, y); break; }
    // Text without ink, such as a single space, keeps its full height. Otherwise ink in rows 5 to
    // 14 gives top 5 and h 10.
    if (bottom < top) { top = 0; bottom = a->h - 1; }
    w = a->w;
    h = bottom - top + 1;
    mask.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[size_t(y) * size_t(w) + size_t(x)] = at(x, y + top);
    SDL_UnlockSurface(a);
    SDL_FreeSurface(a);
    return true;
}

}  // namespace sdlfe
