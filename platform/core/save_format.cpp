#include "platform/core/save_format.h"

#include "platform/core/instance_access.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>


// Payload of version 1, in order (str = u32 byte count + bytes; every map is
// written in ascending key order and must be read so: no duplicates):
//   str room
//   f64 score, f64 lives
//   u32 n, n x (str name, f64 value)                        global scalars
//   u32 n, n x (str name, u32 m, m x (i64 index, f64 value)) global arrays
//   i32 background, i32 background_colour, f64 view_angle
//   u32 n, n x str                                          type names
//   u32 n, n x str                                          sprite names
//   u32 n, n x instance, each field in InstanceAccess::fields order:
//     type        u32 index into the type names
//     real        f64
//     sprite      u32 index into the sprite names, 0xFFFFFFFF for none
//     colour      i32, 0..0xFFFFFF
//     flag        u8, 0 or 1
//     integer     i32
//     alarms      u8 count (12), count x i32 (-1 or more), u32 running mask
//     vars        u32 n, n x (str name, f64 value)
// Global and instance variables hold the game's own numbers and are kept bit
// for bit, whatever they are; the engine's own fields are checked.

namespace eng {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint8_t kAlarmsInFile = kAlarmCount;

uint32_t crc_of(const char* p, size_t n) {
    return static_cast<uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(p), n));
}

// Writing ------------------------------------------------------------------

template <class T>
void store_le(char* p, T v) {
    static_assert(std::is_unsigned_v<T>);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, sizeof v);
    } else {
        for (size_t i = 0; i < sizeof v; ++i) p[i] = static_cast<char>(v >> (8 * i));
    }
}

template <class T>
T load_le(const char* p) {
    static_assert(std::is_unsigned_v<T>);
    T v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        v = 0;
        for (size_t i = 0; i < sizeof v; ++i) v |= static_cast<T>(static_cast<uint8_t>(p[i])) << (8 * i);
    }
    return v;
}

// Writes at `p`; with a null `p` it only counts, so one pass sizes the
// buffer and a second fills it, from the same code.
class Writer {
public:
    explicit Writer(char* p) : p_(p) {}
    size_t size() const { return n_; }
    void u8(uint8_t v) { put(v); }
    void u32(uint32_t v) { put(v); }
    void u64(uint64_t v) { put(v); }
    void i32(int32_t v) { put(static_cast<uint32_t>(v)); }
    void i64(int64_t v) { put(static_cast<uint64_t>(v)); }
    void f64(double v) { put(std::bit_cast<uint64_t>(v)); }
    void str(std::string_view s) {
        u32(static_cast<uint32_t>(s.size()));
        if (p_ && !s.empty()) std::memcpy(p_ + n_, s.data(), s.size());
        n_ += s.size();
    }

private:
    template <class T>
    void put(T v) {
        if (p_) store_le(p_ + n_, v);
        n_ += sizeof v;
    }
    char* p_;
    size_t n_ = 0;
};

struct FieldWriter {
    Writer& w;
    const std::vector<uint32_t>& type_index;    // per TypeId
    const std::vector<uint32_t>& sprite_index;  // per SpriteId

    void type(const char*, TypeId t) { w.u32(type_index[static_cast<size_t>(t)]); }
    void real(const char*, double v, double, double) { w.f64(v); }
    void sprite(const char*, SpriteId s) {
        bool known = s >= 0 && static_cast<size_t>(s) < sprite_index.size();
        w.u32(known ? sprite_index[static_cast<size_t>(s)] : kNone);
    }
    void colour(const char*, int32_t c) { w.i32(c); }
    void flag(const char*, bool b) { w.u8(b ? 1 : 0); }
    void integer(const char*, int32_t v) { w.i32(v); }
    void alarms(const char*, const std::array<int, kAlarmCount>& a, uint32_t mask) {
        w.u8(kAlarmsInFile);
        for (int v : a) w.i32(v);
        w.u32(mask);
    }
    void vars(const char*, const Vars& m) {
        w.u32(static_cast<uint32_t>(m.size()));
        for (const auto& [k, v] : m) {
            w.str(k);
            w.f64(v);
        }
    }
};

// Bytes an instance with no variables takes: the least any instance needs,
// which bounds how many a payload can hold.
size_t min_instance_bytes() {
    static const size_t n = [] {
        Instance in;
        InstanceAccess::type(in) = 0;
        const std::vector<uint32_t> one_type{0}, no_sprites;
        Writer w(nullptr);
        FieldWriter fw{w, one_type, no_sprites};
        InstanceAccess::fields(static_cast<const Instance&>(in), fw);
        return w.size();
    }();
    return n;
}

// Fills in the header and checksum around a payload already in place.
void seal(std::string& file) {
    char* p = file.data();
    const size_t payload = file.size() - kSaveHeaderSize - kSaveTrailerSize;
    std::memcpy(p, kSaveMagic, sizeof kSaveMagic);
    store_le(p + 8, kSaveVersion);
    store_le(p + 12, static_cast<uint64_t>(payload));
    store_le(p + kSaveHeaderSize + payload, crc_of(p, kSaveHeaderSize + payload));
}

bool type_known(const Registry& reg, TypeId t) { return t >= 0 && t < reg.type_count(); }

// Reading ------------------------------------------------------------------

} // namespace

std::string printable(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            out += b;
        }
    }
    return out;
}

namespace {

// Shortest text that reads back as the same number.
std::string num(double v) {
    char b[40];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

class Reader {
public:
    Reader(std::string_view bytes, size_t base) : p_(bytes.data()), n_(bytes.size()), base_(base) {}

    bool ok() const { return err_.empty(); }
    const std::string& error() const { return err_; }
    size_t remaining() const { return n_ - pos_; }
    size_t offset() const { return base_ + pos_; }
    // Messages name the instance being read, when there is one.
    void set_instance(long i) { instance_ = i; }

    bool fail(const std::string& what) {
        if (err_.empty()) err_ = (instance_ >= 0 ? "instance " + std::to_string(instance_) + ": " : "") + what;
        return false;
    }
    bool fail_at(size_t at, const std::string& what) { return fail(what + " (byte " + std::to_string(at) + ")"); }

    bool need(size_t k, const char* what) {
        if (!ok()) return false;
        if (remaining() < k) return fail_at(offset(), std::string("the data ends inside ") + what);
        return true;
    }
    bool u8(uint8_t& v, const char* what) {
        if (!need(1, what)) return false;
        v = static_cast<uint8_t>(p_[pos_++]);
        return true;
    }
    bool u32(uint32_t& v, const char* what) {
        if (!need(4, what)) return false;
        v = load_le<uint32_t>(p_ + pos_);
        pos_ += 4;
        return true;
    }
    bool u64(uint64_t& v, const char* what) {
        if (!need(8, what)) return false;
        v = load_le<uint64_t>(p_ + pos_);
        pos_ += 8;
        return true;
    }
    bool i32(int32_t& v, const char* what) {
        uint32_t u;
        if (!u32(u, what)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool i64(int64_t& v, const char* what) {
        uint64_t u;
        if (!u64(u, what)) return false;
        v = static_cast<int64_t>(u);
        return true;
    }
    bool f64(double& v, const char* what) {
        uint64_t u;
        if (!u64(u, what)) return false;
        std::memcpy(&v, &u, 8);
        return true;
    }
    bool str(std::string& s, const char* what) {
        size_t at = offset();
        uint32_t len;
        if (!u32(len, what)) return false;
        if (len > remaining())
            return fail_at(at, std::string(what) + ": a text of " + std::to_string(len) + " bytes runs past the end (" +
                                   std::to_string(remaining()) + " bytes left)");
        s.assign(p_ + pos_, len);
        pos_ += len;
        return true;
    }
    // A count of entries each at least `min_each` bytes long, checked against
    // what is left before anything is allocated for them.
    bool count(uint32_t& c, size_t min_each, const char* what) {
        size_t at = offset();
        if (!u32(c, what)) return false;
        if (c > remaining() / min_each)
            return fail_at(at, std::to_string(c) + " " + what + " cannot fit in the " +
                                   std::to_string(remaining()) + " bytes left");
        return true;
    }

private:
    const char* p_;
    size_t n_;
    size_t base_;
    size_t pos_ = 0;
    long instance_ = -1;
    std::string err_;
};

[[gnu::cold, gnu::noinline]] bool bad_real(Reader& r, const char* what, double v, double lo, double hi) {
    if (!std::isfinite(v)) return r.fail(std::string(what) + " is " + num(v));
    return r.fail(std::string(what) + " is " + num(v) + ", outside " + num(lo) + ".." + num(hi));
}

bool check_real(Reader& r, const char* what, double v, double lo, double hi) {
    if (v >= lo && v <= hi) return true;  // false for NaN too
    return bad_real(r, what, v, lo, hi);
}

bool real(Reader& r, const char* what, double& v, double lo, double hi) {
    return r.f64(v, what) && check_real(r, what, v, lo, hi);
}

constexpr double kAnyFinite = std::numeric_limits<double>::max();

// Adds an entry read after the ones before it: false unless its key is above
// theirs, so a map reads back exactly as it was written.
template <class K, class V>
bool add_in_order(std::map<K, V>& m, const K& key, V&& value) {
    if (!m.empty() && !(m.rbegin()->first < key)) return false;
    m.emplace_hint(m.end(), key, std::move(value));
    return true;
}
bool add_in_order(Vars& m, const std::string& key, double value) { return m.append(key, value); }

// Reads a map written in ascending key order; a key not above the one before
// is refused.
template <class Map, class ReadEntry>
bool read_sorted(Reader& r, Map& m, size_t min_entry, const char* what, ReadEntry&& entry) {
    uint32_t n;
    if (!r.count(n, min_entry, what)) return false;
    typename Map::key_type key{};
    for (uint32_t k = 0; k < n; ++k) {
        typename Map::mapped_type value{};
        if (!entry(key, value)) return false;
        if (!add_in_order(m, key, std::move(value))) return r.fail(std::string(what) + " are out of order or repeated");
    }
    return true;
}

template <class Map>
bool read_vars(Reader& r, Map& m, const char* what) {
    return read_sorted(r, m, 4 + 8, what, [&](std::string& k, double& v) { return r.str(k, what) && r.f64(v, what); });
}

struct FieldReader {
    Reader& r;
    const std::vector<TypeId>& types;
    const std::vector<SpriteId>& sprites;

    bool in_table(const char* name, uint32_t i, size_t table, const char* of) {
        if (i < table) return true;
        return r.fail(std::string(name) + " refers to entry " + std::to_string(i) + " of " + std::to_string(table) +
                      " " + of);
    }
    void type(const char* name, TypeId& t) {
        uint32_t i;
        if (r.u32(i, name) && in_table(name, i, types.size(), "type names")) t = types[i];
    }
    void real(const char* name, double& v, double lo, double hi) { eng::real(r, name, v, lo, hi); }
    void sprite(const char* name, SpriteId& s) {
        uint32_t i;
        if (!r.u32(i, name)) return;
        if (i == kNone)
            s = kNoSprite;
        else if (in_table(name, i, sprites.size(), "sprite names"))
            s = sprites[i];
    }
    void colour(const char* name, int32_t& c) {
        if (r.i32(c, name) && (c < 0 || c > 0xFFFFFF)) r.fail(std::string(name) + " is " + std::to_string(c) + ", not a colour");
    }
    void flag(const char* name, bool& b) {
        uint8_t v;
        if (!r.u8(v, name)) return;
        if (v > 1) {
            r.fail(std::string(name) + " is " + std::to_string(v) + ", neither 0 nor 1");
            return;
        }
        b = v == 1;
    }
    void integer(const char* name, int32_t& v) { r.i32(v, name); }
    void alarms(const char* name, std::array<int, kAlarmCount>& a, uint32_t& mask) {
        uint8_t n;
        if (!r.u8(n, name)) return;
        if (n != kAlarmsInFile) {
            r.fail("it has " + std::to_string(n) + " alarms; this game has " + std::to_string(kAlarmCount));
            return;
        }
        for (int k = 0; k < kAlarmCount; ++k) {
            int32_t v;
            if (!r.i32(v, name)) return;
            // -1 is off; anything lower would count down past the integer range.
            if (v < -1) {
                r.fail("alarm " + std::to_string(k) + " is " + std::to_string(v));
                return;
            }
            a[static_cast<size_t>(k)] = v;
        }
        if (r.u32(mask, name) && (mask >> kAlarmCount) != 0) r.fail("it runs alarms this game does not have");
    }
    void vars(const char* name, Vars& m) {
        if (r.ok()) read_vars(r, m, name);
    }
};

bool read_globals(Reader& r, Globals& g) {
    if (!read_vars(r, g.scalars, "global scalars")) return false;
    return read_sorted(r, g.arrays, 4 + 4, "global arrays", [&](std::string& k, std::map<int64_t, double>& arr) {
        return r.str(k, "global arrays") &&
               read_sorted(r, arr, 8 + 8, "global array entries",
                           [&](int64_t& i, double& v) { return r.i64(i, "global array entries") && r.f64(v, "global array entries"); });
    });
}

// A name the registry does not know refuses the file, or with
// `keep_progress` is kept as -1 and the first such one told in `foreign`.
template <class Id, class Find>
bool read_names(Reader& r, std::vector<Id>& out, const char* what, const char* kind, bool keep_progress,
                std::string& foreign, Find&& find) {
    uint32_t n;
    if (!r.count(n, 4, what)) return false;
    out.reserve(n);
    std::string name;
    for (uint32_t k = 0; k < n; ++k) {
        if (!r.str(name, what)) return false;
        Id id = find(name);
        if (id < 0 && foreign.empty()) {
            foreign = std::string("it names ") + kind + " '" + printable(name) + "', which this game does not have";
            if (!keep_progress) return r.fail(foreign);
        }
        out.push_back(id);
    }
    return true;
}

// With `keep_progress` set, a save that names types or sprites this game
// does not have still gives its head (room, counters, globals, display) and
// no instances; `foreign` then says what it names.
bool read_payload(const Registry& reg, Reader& r, Snapshot& s, bool keep_progress, std::string& foreign) {
    if (!r.str(s.room, "the room name")) return false;
    if (s.room.empty()) return r.fail("the room name is empty");
    if (!real(r, "the score", s.score, -kAnyFinite, kAnyFinite)) return false;
    if (!real(r, "the lives", s.lives, -kAnyFinite, kAnyFinite)) return false;
    if (!read_globals(r, s.globals)) return false;
    if (!r.i32(s.background, "the background")) return false;
    if (!r.i32(s.background_colour, "the background colour")) return false;
    if (s.background_colour < 0 || s.background_colour > 0xFFFFFF)
        return r.fail("the background colour " + std::to_string(s.background_colour) + " is not a colour");
    if (!real(r, "the view angle", s.view_angle, -InstanceAccess::kMaxCoord, InstanceAccess::kMaxCoord)) return false;

    std::vector<TypeId> types;
    std::vector<SpriteId> sprites;
    if (!read_names(r, types, "type names", "object type", keep_progress, foreign, [&](const std::string& n) { return reg.find(n); }))
        return false;
    if (!read_names(r, sprites, "sprite names", "sprite", keep_progress, foreign,
                    [&](const std::string& n) { return reg.find_sprite(n); }))
        return false;
    if (!foreign.empty()) {
        s.progress_only = true;
        return true;
    }

    uint32_t n;
    if (!r.count(n, min_instance_bytes(), "instances")) return false;
    s.instances.resize(n);
    FieldReader fr{r, types, sprites};
    for (uint32_t k = 0; k < n; ++k) {
        r.set_instance(static_cast<long>(k));
        InstanceAccess::fields(s.instances[k], fr);
        if (!r.ok()) return false;
    }
    r.set_instance(-1);
    if (r.remaining() != 0)
        return r.fail_at(r.offset(), std::to_string(r.remaining()) + " stray bytes after the last instance");
    return true;
}

} // namespace

std::string frame_save_payload(std::string_view payload) {
    std::string out(kSaveHeaderSize + payload.size() + kSaveTrailerSize, '\0');
    if (!payload.empty()) std::memcpy(out.data() + kSaveHeaderSize, payload.data(), payload.size());
    seal(out);
    return out;
}

namespace {

struct Tables {
    std::vector<uint32_t> type_index;    // per TypeId: entry in the names, or kNone
    std::vector<uint32_t> sprite_index;  // per SpriteId
    std::vector<TypeId> types;           // in order of first use
    std::vector<SpriteId> sprites;
};

Tables tables_for(const Registry& reg, const Snapshot& s) {
    Tables t;
    t.type_index.assign(static_cast<size_t>(reg.type_count()), kNone);
    t.sprite_index.assign(static_cast<size_t>(reg.sprite_count()), kNone);
    auto use_sprite = [&](SpriteId sp) {
        if (sp < 0 || sp >= reg.sprite_count() || t.sprite_index[static_cast<size_t>(sp)] != kNone) return;
        t.sprite_index[static_cast<size_t>(sp)] = static_cast<uint32_t>(t.sprites.size());
        t.sprites.push_back(sp);
    };
    for (const Instance& in : s.instances) {
        if (!type_known(reg, in.type())) continue;
        uint32_t& ti = t.type_index[static_cast<size_t>(in.type())];
        if (ti == kNone) {
            ti = static_cast<uint32_t>(t.types.size());
            t.types.push_back(in.type());
        }
        use_sprite(in.sprite());
        use_sprite(in.mask());
    }
    return t;
}

void write_payload(Writer& w, const Registry& reg, const Snapshot& s, const Tables& t) {
    w.str(s.room);
    w.f64(s.score);
    w.f64(s.lives);
    w.u32(static_cast<uint32_t>(s.globals.scalars.size()));
    for (const auto& [k, v] : s.globals.scalars) {
        w.str(k);
        w.f64(v);
    }
    w.u32(static_cast<uint32_t>(s.globals.arrays.size()));
    for (const auto& [k, arr] : s.globals.arrays) {
        w.str(k);
        w.u32(static_cast<uint32_t>(arr.size()));
        for (const auto& [i, v] : arr) {
            w.i64(i);
            w.f64(v);
        }
    }
    w.i32(s.background);
    w.i32(s.background_colour);
    w.f64(s.view_angle);
    w.u32(static_cast<uint32_t>(t.types.size()));
    for (TypeId ty : t.types) w.str(reg.name(ty));
    w.u32(static_cast<uint32_t>(t.sprites.size()));
    for (SpriteId sp : t.sprites) w.str(reg.sprite(sp).name);
    uint32_t kept = 0;
    for (const Instance& in : s.instances) kept += type_known(reg, in.type()) ? 1 : 0;
    w.u32(kept);
    FieldWriter fw{w, t.type_index, t.sprite_index};
    for (const Instance& in : s.instances) {
        if (type_known(reg, in.type())) InstanceAccess::fields(in, fw);
    }
}

} // namespace

std::string encode_snapshot(const Registry& reg, const Snapshot& s) {
    const Tables t = tables_for(reg, s);
    Writer counter(nullptr);
    write_payload(counter, reg, s, t);
    const size_t payload = counter.size();

    std::string out(kSaveHeaderSize + payload + kSaveTrailerSize, '\0');
    Writer w(out.data() + kSaveHeaderSize);
    write_payload(w, reg, s, t);
    seal(out);
    return out;
}

bool decode_snapshot(const Registry& reg, std::string_view bytes, Snapshot& out, std::string& error) {
    return decode_save(reg, bytes, out, error, false) == Decoded::Whole;
}

Decoded decode_save(const Registry& reg, std::string_view bytes, Snapshot& out, std::string& error,
                    bool keep_progress) {
    const size_t magic_n = sizeof kSaveMagic;
    if (bytes.empty() || std::memcmp(bytes.data(), kSaveMagic, std::min(bytes.size(), magic_n)) != 0) {
        error = "not a save file of this game";
        return Decoded::Refused;
    }
    if (bytes.size() < kSaveHeaderSize + kSaveTrailerSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the header";
        return Decoded::Refused;
    }
    Reader h(bytes.substr(magic_n, kSaveHeaderSize - magic_n), magic_n);
    uint32_t version = 0;
    uint64_t length = 0;
    h.u32(version, "the version");
    h.u64(length, "the length");
    if (version != kSaveVersion) {
        error = "format version " + std::to_string(version) + ", but this game reads version " +
                std::to_string(kSaveVersion);
        return Decoded::Refused;
    }
    const size_t room_for = bytes.size() - kSaveHeaderSize - kSaveTrailerSize;
    if (length > room_for) {
        error = "truncated: the header promises " + std::to_string(length) + " payload bytes, the file has room for " +
                std::to_string(room_for);
        return Decoded::Refused;
    }
    if (length < room_for) {
        error = std::to_string(room_for - length) + " bytes of trailing garbage after the checksum";
        return Decoded::Refused;
    }
    const size_t body = kSaveHeaderSize + static_cast<size_t>(length);
    uint32_t stored = 0;
    Reader t(bytes.substr(body), body);
    t.u32(stored, "the checksum");
    if (stored != crc_of(bytes.data(), body)) {
        error = "checksum mismatch";
        return Decoded::Refused;
    }

    Snapshot s;
    Reader r(bytes.substr(kSaveHeaderSize, static_cast<size_t>(length)), kSaveHeaderSize);
    std::string foreign;
    if (!read_payload(reg, r, s, keep_progress, foreign)) {
        error = r.error();
        return Decoded::Refused;
    }
    out = std::move(s);
    if (out.progress_only) error = foreign;
    return out.progress_only ? Decoded::ProgressOnly : Decoded::Whole;
}

} // namespace eng
