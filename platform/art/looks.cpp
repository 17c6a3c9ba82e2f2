/*
 * Finds what a sprite looks like from its name and fills in its label. use_looks() keeps the table
 * and indexes its exact rows; look_for() then tries that index, the patterns in order, and last
 * the fallback.
 */
#include "platform/art/looks.h"

#include <cctype>
#include <map>

namespace gfx {

bool glob_match(std::string_view p, std::string_view s) {
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
            ++pi; ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            // Let the last star take one more character and try the rest of the pattern again. For
            // *ab against aab, b fails on the second a, and the retry from there matches.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

namespace {
// The table in use and its exact rows by name. Kept in a function so that a
// table handed over while statics start up finds it ready.
struct InUse {
    LookTable table;
    std::map<std::string_view, const Look*> exact;
};
InUse& in_use() {
    static InUse u{LookTable{{}, {}, Look{}}, {}};
    return u;
}
}  // namespace

void use_looks(const LookTable& table) {
    InUse& u = in_use();
    u.table = table;
    u.exact.clear();
    // Keys and pointers lead into the caller's rows, which aren't copied, so those must outlive
    // their use. Of two rows with one name, the first is kept.
    for (const LookRow& r : table.exact) u.exact.emplace(r.name, &r.look);
}

bool has_exact_look(std::string_view name) { return in_use().exact.count(name) > 0; }

const Look& look_for(std::string_view name) {
    const InUse& u = in_use();
    auto it = u.exact.find(name);
    if (it != u.exact.end()) return *it->second;
    for (const LookRow& r : u.table.patterns)
        if (glob_match(r.name, name)) return r.look;
    return u.table.fallback;
}

int number_in(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            int n = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
                n = n * 10 + (name[i] - '0');
                ++i;
            }
            return n;
        }
    }
    return 0;
}

std::string expand_label(const char* label, std::string_view name) {
    if (!label) return {};
    std::string out;
    for (const char* c = label; *c; ++c) {
        // Label "#" with name "level_07" gives "7"; a name without digits gives "0".
        if (*c == '#') out += std::to_string(number_in(name));
        else out += *c;
    }
    return out;
}

}  // namespace gfx
