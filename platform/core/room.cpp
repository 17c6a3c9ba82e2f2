// Room files (the format is described in docs/rooms.md).
//
// The parser reads a line at a time, splits it into words and checks every
// value before it is stored, so a broken file gives one message naming its
// file and line and leaves the caller's RoomDef as it was.
#include "platform/core/room.h"

#include "platform/core/file.h"

#include "platform/core/registry.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace eng {
namespace {

// Coordinates, grid origins and cell sizes stay within this, so nothing a
// file says can overflow the arithmetic that places instances.
constexpr double kMaxCoord = 1e7;
constexpr long long kMaxSize = 10000000;
constexpr int kMaxImage = 8;
constexpr long long kMaxColour = 0xFFFFFF;

// Takes the next line off `rest`. Lines end at "\n", "\r\n" or a lone "\r",
// so files saved on any system read alike.
std::string_view next_line(std::string_view& rest) {
    size_t i = 0;
    while (i < rest.size() && rest[i] != '\n' && rest[i] != '\r') ++i;
    std::string_view ln = rest.substr(0, i);
    if (i < rest.size() && rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') ++i;
    rest.remove_prefix(i < rest.size() ? i + 1 : i);
    return ln;
}

void skip_byte_order_mark(std::string_view& text) {
    // Some editors put one before the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !is_space(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A word as it appears in a message: unprintable bytes escaped, long words cut.
std::string quoted(std::string_view w) {
    constexpr size_t kMax = 48;
    std::string s = "'";
    size_t n = 0;
    for (char ch : w) {
        if (n++ == kMax) {
            s += "...";
            break;
        }
        auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127 && c != '\\') {
            s += ch;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            s += "\\x";
            s += hex[c >> 4];
            s += hex[c & 15];
        }
    }
    s += "'";
    return s;
}

std::optional<long long> parse_int(std::string_view w) {
    long long v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
    return v;
}

std::optional<double> parse_double(std::string_view w) {
    // from_chars reads "inf" and "nan" too; the range checks turn them away.
    double v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v, std::chars_format::general);
    if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal: our own colour integer (blue in the high byte). #RRGGBB: red,
// green, blue as a designer writes them.
std::optional<int32_t> parse_colour(std::string_view w) {
    if (!w.empty() && w[0] == '#') {
        if (w.size() != 7) return std::nullopt;
        int v[6];
        for (size_t i = 0; i < 6; ++i) {
            v[i] = hex_digit(w[i + 1]);
            if (v[i] < 0) return std::nullopt;
        }
        return make_colour(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
    }
    auto n = parse_int(w);
    if (!n || *n < 0 || *n > kMaxColour) return std::nullopt;
    return static_cast<int32_t>(*n);
}

// Room names become file names, so they keep to letters, digits, '_' and '-'.
bool valid_room_name(std::string_view s) {
    if (s.empty() || s.size() > 128) return false;
    for (char c : s) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

bool legend_char_ok(unsigned char c) { return c > 32 && c < 127 && c != '.'; }

// A layout shared by several rooms (a level and its practice room) is a file
// beside them whose name ends in ".layout"; nothing else can be included, so
// a room file can never reach outside its folder.
constexpr int kMaxIncludeDepth = 4;
// Includes can repeat one another, so a few small files could ask for
// millions of placements. A room may hold no more than this (the largest
// level holds a few thousand) nor read more layouts than this in all.
constexpr size_t kMaxPlacements = 200000;
constexpr int kMaxIncludes = 64;
bool valid_include_name(std::string_view s) {
    constexpr std::string_view ext = ".layout";
    if (s.size() <= ext.size() || s.size() > 128 || s[0] == '.' || !s.ends_with(ext)) return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string dir_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string join(const std::string& dir, const std::string& name);

struct Parser {
    const Registry& reg;
    const std::string& filename;
    std::string& error;
    RoomDef room;
    int room_line = 0;
    int size_line = 0;
    int background_line = 0;

    std::array<TypeId, 256> legend{};
    std::array<int, 256> legend_line{};
    double cell_w = 64, cell_h = 64;

    // The open grid, if any.
    int grid_line = 0;
    double grid_x = 0, grid_y = 0, grid_cw = 64, grid_ch = 64;
    int grid_row = 0;

    int lineno = 0;
    int depth = 0;            // how deep in includes this file is
    bool in_include = false;
    // What the room file and every layout it reads have asked for so far.
    struct Budget {
        size_t placements = 0;
        int includes = 0;
        std::string folder;  // the outermost file's folder, resolved
    };
    Budget own_budget;
    Budget* budget = &own_budget;  // the outermost file's, shared by its layouts

    Parser(const Registry& r, const std::string& f, std::string& e) : reg(r), filename(f), error(e) {
        legend.fill(kNoType);
        legend_line.fill(0);
    }

    bool fail_at(int line, const std::string& what) {
        error = filename + ":" + std::to_string(line) + ": " + what;
        return false;
    }
    bool fail(const std::string& what) { return fail_at(lineno, what); }

    bool coord(std::string_view w, const char* what, double& out) {
        auto v = parse_double(w);
        if (!v) return fail("bad number " + quoted(w) + " for " + what);
        if (!std::isfinite(*v) || std::fabs(*v) > kMaxCoord)
            return fail(std::string(what) + " " + quoted(w) + " is out of range (at most 10000000 either way)");
        out = *v;
        return true;
    }

    bool line(std::string_view text) {
        ++lineno;
        auto words = split_words(text);
        if (grid_line != 0) return grid_text(words);

        // A word starting with '#' begins a comment, except where a '#' is
        // the value itself: a legend character and a #RRGGBB colour.
        size_t n = words.size();
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i][0] != '#') continue;
            bool value = (i == 1 && words[0] == "legend") || (i == 2 && words[0] == "background");
            if (!value) {
                n = i;
                break;
            }
        }
        words.resize(n);
        if (words.empty()) return true;

        std::string_view key = words[0];
        size_t args = words.size() - 1;
        if (in_include && (key == "room" || key == "size" || key == "background"))
            return fail(quoted(key) + " belongs in the room file, not in a layout it includes");
        if (key == "include") return include(words, args);
        if (key == "room") {
            if (room_line != 0)
                return fail("duplicate 'room' line (the first is line " + std::to_string(room_line) + ")");
            if (args != 1) return fail("'room' needs NAME");
            if (!valid_room_name(words[1]))
                return fail("bad room name " + quoted(words[1]) + " (letters, digits, '_' and '-' only)");
            room.name = std::string(words[1]);
            room_line = lineno;
            return true;
        }
        if (key == "size") {
            if (size_line != 0)
                return fail("duplicate 'size' line (the first is line " + std::to_string(size_line) + ")");
            if (args != 2) return fail("'size' needs WIDTH HEIGHT");
            long long wh[2];
            for (int i = 0; i < 2; ++i) {
                auto v = parse_int(words[1 + i]);
                if (!v) return fail("bad number " + quoted(words[1 + i]) + " for the room size");
                if (*v <= 0 || *v > kMaxSize)
                    return fail("room size " + quoted(words[1 + i]) + " must be 1..10000000");
                wh[i] = *v;
            }
            room.width = static_cast<int>(wh[0]);
            room.height = static_cast<int>(wh[1]);
            size_line = lineno;
            return true;
        }
        if (key == "background") {
            if (background_line != 0)
                return fail("duplicate 'background' line (the first is line " + std::to_string(background_line) +
                            ")");
            if (args != 2) return fail("'background' needs IMAGE COLOUR");
            auto img = parse_int(words[1]);
            if (!img) return fail("bad number " + quoted(words[1]) + " for the background image");
            if (*img < 0 || *img > kMaxImage) return fail("background image " + quoted(words[1]) + " must be 0..8");
            auto col = parse_colour(words[2]);
            if (!col)
                return fail("bad colour " + quoted(words[2]) + " (a decimal 0..16777215 or #RRGGBB)");
            room.background = static_cast<int>(*img);
            room.colour = *col;
            background_line = lineno;
            return true;
        }
        if (key == "legend") {
            if (args != 2) return fail("'legend' needs CHARACTER TYPE");
            std::string_view ch = words[1];
            if (ch.size() != 1) return fail("legend character " + quoted(ch) + " must be a single character");
            auto c = static_cast<unsigned char>(ch[0]);
            if (c == '.') return fail("'.' is the empty cell and cannot be a legend character");
            if (!legend_char_ok(c)) return fail("legend character " + quoted(ch) + " is not printable");
            if (legend_line[c] != 0)
                return fail("legend character " + quoted(ch) + " is already used (line " +
                            std::to_string(legend_line[c]) + ")");
            TypeId t = reg.find(std::string(words[2]));
            if (t == kNoType) return fail("unknown object type " + quoted(words[2]));
            legend[c] = t;
            legend_line[c] = lineno;
            return true;
        }
        if (key == "cell") {
            if (args != 2) return fail("'cell' needs WIDTH HEIGHT");
            double wh[2];
            for (int i = 0; i < 2; ++i) {
                if (!coord(words[1 + i], "the cell size", wh[i])) return false;
                if (wh[i] <= 0) return fail("cell size " + quoted(words[1 + i]) + " must be positive");
            }
            cell_w = wh[0];
            cell_h = wh[1];
            return true;
        }
        if (key == "grid") {
            if (args != 2) return fail("'grid' needs X Y");
            if (!coord(words[1], "the grid's x", grid_x) || !coord(words[2], "the grid's y", grid_y)) return false;
            grid_line = lineno;
            grid_cw = cell_w;
            grid_ch = cell_h;
            grid_row = 0;
            return true;
        }
        if (key == "end") return fail("'end' without a 'grid' before it");

        TypeId t = reg.find(std::string(key));
        if (t != kNoType) {
            if (args != 2) return fail(quoted(key) + " needs X Y");
            Placement p;
            p.type = t;
            p.line = lineno;
            if (!coord(words[1], "x", p.x) || !coord(words[2], "y", p.y)) return false;
            return place(p);
        }
        if (args == 2) return fail("unknown object type " + quoted(key));
        if (args == 0 && looks_like_row(key)) return fail("grid row outside a grid (no 'grid X Y' above it)");
        return fail("unknown keyword " + quoted(key));
    }

    bool include(const std::vector<std::string_view>& words, size_t args) {
        if (args != 1) return fail("'include' needs FILE");
        if (!valid_include_name(words[1]))
            return fail("bad include " + quoted(words[1]) + " (a file name ending in .layout, beside this file)");
        if (depth >= kMaxIncludeDepth) return fail("includes nest more than 4 deep");
        if (++budget->includes > kMaxIncludes)
            return fail("the room reads more than " + std::to_string(kMaxIncludes) + " layouts in all");
        const std::string path = join(dir_of(filename), std::string(words[1]));
        if (budget->folder.empty()) budget->folder = resolved_path(dir_of(filename));  // the first include is the room file's
        // The name cannot climb out of the folder, but a link in it could:
        // what it leads to must lie within the outermost room file's folder.
        // Nothing of such a file is read, so no word of it reaches a message.
        if (!resolves_within(path, budget->folder))
            return fail("bad include " + quoted(words[1]) + " (it leads outside the folder " + budget->folder + ")");
        std::string why;
        const std::optional<std::string> read = read_file(path, kRoomText, why);
        if (!read) return fail("cannot read " + quoted(words[1]) + ": it " + why);
        const std::string& text = *read;
        Parser inner(reg, path, error);
        inner.depth = depth + 1;
        inner.in_include = true;
        inner.budget = budget;
        std::string_view rest(text);
        skip_byte_order_mark(rest);
        while (!rest.empty()) {
            if (!inner.line(next_line(rest))) return false;
        }
        if (inner.grid_line != 0) return inner.fail_at(inner.grid_line, "grid is never closed by 'end'");
        room.placements.insert(room.placements.end(), inner.room.placements.begin(), inner.room.placements.end());
        return true;
    }

    bool place(const Placement& p) {
        if (++budget->placements > kMaxPlacements)
            return fail("the room places more than " + std::to_string(kMaxPlacements) + " instances");
        room.placements.push_back(p);
        return true;
    }

    bool looks_like_row(std::string_view w) const {
        for (char ch : w) {
            auto c = static_cast<unsigned char>(ch);
            if (c != '.' && legend[c] == kNoType) return false;
        }
        return true;
    }

    // Inside a grid every line is a row until `end`; the row itself may
    // start with '#', so only a later word can begin a comment.
    bool grid_text(std::vector<std::string_view>& words) {
        if (words.empty()) return fail("blank line inside a grid (write '.' for empty cells)");
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i][0] == '#') {
                words.resize(i);
                break;
            }
        }
        if (words[0] == "end") {
            if (words.size() > 1) return fail("unexpected " + quoted(words[1]) + " after 'end'");
            grid_line = 0;
            return true;
        }
        if (words.size() > 1) return fail("unexpected " + quoted(words[1]) + " after the grid row");
        std::string_view row = words[0];
        double y = grid_y + grid_row * grid_ch;
        for (size_t col = 0; col < row.size(); ++col) {
            auto c = static_cast<unsigned char>(row[col]);
            if (c == '.') continue;
            TypeId t = legend[c];
            if (t == kNoType)
                return fail("unknown grid character " + quoted(row.substr(col, 1)) + " at column " +
                            std::to_string(col + 1));
            double x = grid_x + static_cast<double>(col) * grid_cw;
            if (std::fabs(x) > kMaxCoord || std::fabs(y) > kMaxCoord)
                return fail("grid cell at column " + std::to_string(col + 1) +
                            " lies out of range (at most 10000000 either way)");
            Placement p;
            p.type = t;
            p.x = x;
            p.y = y;
            p.line = lineno;
            if (!place(p)) return false;
        }
        ++grid_row;
        return true;
    }

    bool finish() {
        if (grid_line != 0) return fail_at(grid_line, "grid is never closed by 'end'");
        if (room_line == 0) return fail_at(1, "no 'room NAME' line");
        return true;
    }
};

bool parse_room_at(const Registry& reg, const std::string& text, const std::string& filename, RoomDef& out,
                   std::string& error, int* room_line) {
    Parser p(reg, filename, error);
    std::string_view rest(text);
    skip_byte_order_mark(rest);
    while (!rest.empty()) {
        if (!p.line(next_line(rest))) return false;
    }
    if (!p.finish()) return false;
    p.room.file = filename;
    if (room_line) *room_line = p.room_line;
    out = std::move(p.room);
    return true;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

} // namespace

bool parse_room(const Registry& reg, const std::string& text, const std::string& filename, RoomDef& out,
                std::string& error) {
    return parse_room_at(reg, text, filename, out, error, nullptr);
}

bool load_room_file(const Registry& reg, const std::string& path, RoomDef& out, std::string& error) {
    std::string why;
    const std::optional<std::string> text = read_file(path, kRoomText, why);
    if (!text) {
        error = path + ":1: " + why;
        return false;
    }
    return parse_room(reg, *text, path, out, error);
}

bool load_room_list(const Registry& reg, const std::string& dir, std::vector<RoomDef>& out, std::string& error) {
    const std::string list_path = join(dir, "order.txt");
    std::string why;
    const std::optional<std::string> text = read_file(list_path, kRoomText, why);
    if (!text) {
        error = list_path + ":1: " + why;
        return false;
    }
    std::string_view rest(*text);
    skip_byte_order_mark(rest);

    std::vector<RoomDef> rooms;
    std::map<std::string, int> seen;  // name -> line in order.txt
    int lineno = 0;
    auto fail = [&](const std::string& what) {
        error = list_path + ":" + std::to_string(lineno) + ": " + what;
        return false;
    };
    while (!rest.empty()) {
        std::string_view ln = next_line(rest);
        ++lineno;
        size_t hash = ln.find('#');
        if (hash != std::string_view::npos) ln = ln.substr(0, hash);
        auto words = split_words(ln);
        if (words.empty()) continue;
        if (words.size() > 1) return fail("one room name a line, not " + quoted(words[1]) + " after it");
        std::string name(words[0]);
        if (!valid_room_name(name))
            return fail("bad room name " + quoted(name) + " (letters, digits, '_' and '-' only)");
        auto [it, added] = seen.emplace(name, lineno);
        if (!added)
            return fail("room " + quoted(name) + " is listed twice (first on line " + std::to_string(it->second) +
                        ")");
        const std::string path = join(dir, name + ".room");
        const std::optional<std::string> room_text = read_file(path, kRoomText, why);
        if (!room_text) return fail("room " + quoted(name) + ": " + path + " " + why);
        RoomDef room;
        int room_line = 0;
        if (!parse_room_at(reg, *room_text, path, room, error, &room_line)) return false;
        if (room.name != name) {
            error = path + ":" + std::to_string(room_line) + ": room is named " + quoted(room.name) +
                    " but its file is " + name + ".room";
            return false;
        }
        rooms.push_back(std::move(room));
    }
    if (rooms.empty()) {
        lineno = 1;
        return fail("names no rooms");
    }
    out = std::move(rooms);
    return true;
}

} // namespace eng
