#include "platform/core/save_format.h"

#include "platform/core/instance_access.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
// A save of thousands of instances is well under a megabyte; anything far
// beyond that is not one of ours and is not read into memory.
constexpr uint64_t kMaxFileSize = 256ull << 20;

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
    void vars(const char*, const std::map<std::string, double>& m) {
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

// A name as it can be shown in a message, whatever bytes it holds.
std::string shown(std::string_view name) {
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

// Reads a map written in ascending key order; a key not above the one before
// is refused, so a map reads back exactly as it was written.
template <class Map, class ReadEntry>
bool read_sorted(Reader& r, Map& m, size_t min_entry, const char* what, ReadEntry&& entry) {
    uint32_t n;
    if (!r.count(n, min_entry, what)) return false;
    typename Map::key_type key{};
    for (uint32_t k = 0; k < n; ++k) {
        typename Map::mapped_type value{};
        if (!entry(key, value)) return false;
        if (!m.empty() && !(m.rbegin()->first < key)) return r.fail(std::string(what) + " are out of order or repeated");
        m.emplace_hint(m.end(), key, std::move(value));
    }
    return true;
}

bool read_vars(Reader& r, std::map<std::string, double>& m, const char* what) {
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
    void vars(const char* name, std::map<std::string, double>& m) {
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

template <class Id, class Find>
bool read_names(Reader& r, std::vector<Id>& out, const char* what, const char* kind, Find&& find) {
    uint32_t n;
    if (!r.count(n, 4, what)) return false;
    out.reserve(n);
    std::string name;
    for (uint32_t k = 0; k < n; ++k) {
        if (!r.str(name, what)) return false;
        Id id = find(name);
        if (id < 0) return r.fail(std::string("it names ") + kind + " '" + shown(name) + "', which this game does not have");
        out.push_back(id);
    }
    return true;
}

bool read_payload(const Registry& reg, Reader& r, Snapshot& s) {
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
    if (!read_names(r, types, "type names", "object type", [&](const std::string& n) { return reg.find(n); }))
        return false;
    if (!read_names(r, sprites, "sprite names", "sprite", [&](const std::string& n) { return reg.find_sprite(n); }))
        return false;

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
    const size_t magic_n = sizeof kSaveMagic;
    if (bytes.empty() || std::memcmp(bytes.data(), kSaveMagic, std::min(bytes.size(), magic_n)) != 0) {
        error = "not a save file of this game";
        return false;
    }
    if (bytes.size() < kSaveHeaderSize + kSaveTrailerSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the header";
        return false;
    }
    Reader h(bytes.substr(magic_n, kSaveHeaderSize - magic_n), magic_n);
    uint32_t version = 0;
    uint64_t length = 0;
    h.u32(version, "the version");
    h.u64(length, "the length");
    if (version != kSaveVersion) {
        error = "format version " + std::to_string(version) + ", but this game reads version " +
                std::to_string(kSaveVersion);
        return false;
    }
    const size_t room_for = bytes.size() - kSaveHeaderSize - kSaveTrailerSize;
    if (length > room_for) {
        error = "truncated: the header promises " + std::to_string(length) + " payload bytes, the file has room for " +
                std::to_string(room_for);
        return false;
    }
    if (length < room_for) {
        error = std::to_string(room_for - length) + " bytes of trailing garbage after the checksum";
        return false;
    }
    const size_t body = kSaveHeaderSize + static_cast<size_t>(length);
    uint32_t stored = 0;
    Reader t(bytes.substr(body), body);
    t.u32(stored, "the checksum");
    if (stored != crc_of(bytes.data(), body)) {
        error = "checksum mismatch";
        return false;
    }

    Snapshot s;
    Reader r(bytes.substr(kSaveHeaderSize, static_cast<size_t>(length)), kSaveHeaderSize);
    if (!read_payload(reg, r, s)) {
        error = r.error();
        return false;
    }
    out = std::move(s);
    return true;
}

// Disk store ---------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

std::string sys_error(const std::string& what) { return what + ": " + std::strerror(errno); }

struct Loaded {
    enum State { Missing, Bad, Good } state = Missing;
    std::string why;
    Snapshot snap;
};

Loaded load_file(const Registry& reg, const std::string& path) {
    Loaded l;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return l;
        l.state = Loaded::Bad;
        l.why = sys_error("cannot open it");
        return l;
    }
    l.state = Loaded::Bad;
    struct stat st;
    std::string bytes;
    if (::fstat(fd, &st) != 0) {
        l.why = sys_error("cannot examine it");
    } else if (!S_ISREG(st.st_mode)) {
        l.why = "it is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        l.why = "it is " + std::to_string(st.st_size) + " bytes long, far too large for a save file";
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t k = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) {
                l.why = sys_error("cannot read it");
                break;
            }
            if (k == 0) break;  // shrank while being read
            got += static_cast<size_t>(k);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!l.why.empty()) return l;
    if (decode_snapshot(reg, bytes, l.snap, l.why)) l.state = Loaded::Good;
    return l;
}

void say(const std::string& msg) { std::fprintf(stderr, "cube-cadence: %s\n", msg.c_str()); }

// Makes the names in a directory durable. Some file systems cannot sync a
// directory; that is no reason to call the save failed.
void sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool write_all(const std::string& path, const std::string& bytes, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = sys_error("cannot create " + path);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t k = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) {
            why = sys_error("cannot write " + path);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(k);
    }
    if (::fsync(fd) != 0) {
        why = sys_error("cannot flush " + path);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        why = sys_error("cannot close " + path);
        return false;
    }
    return true;
}

} // namespace

DiskSlotStore::DiskSlotStore(std::string dir, const Registry& reg)
    : dir_(dir.empty() ? std::string(".") : std::move(dir)), reg_(reg) {}

std::string DiskSlotStore::default_dir() {
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "cube-cadence").string();
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0]) return (fs::path(home) / ".local" / "share" / "cube-cadence").string();
    return "cube-cadence";
}

bool DiskSlotStore::valid_slot_name(std::string_view slot) {
    if (slot.empty() || slot.size() > 64) return false;
    for (char c : slot) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string DiskSlotStore::path(const std::string& slot) const { return (fs::path(dir_) / (slot + ".sav")).string(); }

// The write keeps a loadable save on disk whenever it is cut short:
//   1. the new save goes to SLOT.sav.tmp and is synced; SLOT.sav and
//      SLOT.sav.bak are as they were.
//   2. a loadable SLOT.sav is renamed to SLOT.sav.bak. Until step 3 there is
//      no SLOT.sav, and read() takes the backup, the previous save.
//   3. SLOT.sav.tmp is renamed to SLOT.sav.
// A SLOT.sav that does not load (damaged, or from another version) does not
// push a good backup out: it is renamed to SLOT.sav.damaged instead (over an
// older one), so it is still there to look at and the backup still holds the
// last good save.
bool DiskSlotStore::write(const std::string& slot, const Snapshot& s) {
    const std::string main = path(slot);
    auto refuse = [&](const std::string& why) {
        say("cannot save slot '" + shown(slot) + "' to " + shown(main) + ": " + why + "; the previous save is kept");
        return false;
    };
    if (!valid_slot_name(slot)) return refuse("the slot name is not letters, digits and '_'");

    std::string bytes = encode_snapshot(reg_, s);
    {
        // Never replace a save with one that could not be read back.
        Snapshot check;
        std::string why;
        if (!decode_snapshot(reg_, bytes, check, why)) return refuse("the game's state cannot be stored (" + why + ")");
    }

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return refuse("cannot create the folder " + dir_ + ": " + ec.message());

    const std::string tmp = main + ".tmp", bak = main + ".bak", damaged = main + ".damaged";
    std::string why;
    if (!write_all(tmp, bytes, why)) {
        ::unlink(tmp.c_str());
        return refuse(why);
    }

    Loaded current = load_file(reg_, main);
    bool moved_to_bak = false;
    if (current.state != Loaded::Missing) {
        const std::string& aside = current.state == Loaded::Good ? bak : damaged;
        if (::rename(main.c_str(), aside.c_str()) != 0) {
            why = sys_error("cannot rename " + main + " to " + aside);
            ::unlink(tmp.c_str());
            return refuse(why);
        }
        moved_to_bak = current.state == Loaded::Good;
        sync_dir(dir_);
    }
    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        why = sys_error("cannot rename " + tmp + " to " + main);
        ::unlink(tmp.c_str());
        if (moved_to_bak) ::rename(bak.c_str(), main.c_str());  // put the previous save back in place
        sync_dir(dir_);
        return refuse(why);
    }
    sync_dir(dir_);
    return true;
}

// Reading never changes a file: a damaged save stays as it is for the next
// write to move aside.
std::optional<Snapshot> DiskSlotStore::read(const std::string& slot) {
    const std::string main = path(slot), bak = main + ".bak";
    if (!valid_slot_name(slot)) {
        say("cannot load slot '" + shown(slot) + "': the slot name is not letters, digits and '_'");
        return std::nullopt;
    }
    Loaded m = load_file(reg_, main);
    if (m.state == Loaded::Good) return std::move(m.snap);
    Loaded b = load_file(reg_, bak);
    if (m.state == Loaded::Missing) {
        if (b.state == Loaded::Missing) return std::nullopt;  // nothing saved yet
        if (b.state == Loaded::Good) {
            say("save file " + main + " is missing; loading the backup " + bak);
            return std::move(b.snap);
        }
        say("save file " + main + " is missing and its backup " + bak + " cannot be used (" + b.why +
            "); starting without a saved game");
        return std::nullopt;
    }
    if (b.state == Loaded::Missing) {
        say("cannot use save file " + main + " (" + m.why + ") and there is no backup; starting without a saved game");
        return std::nullopt;
    }
    say("cannot use save file " + main + " (" + m.why + "); trying the backup " + bak);
    if (b.state == Loaded::Good) return std::move(b.snap);
    say("cannot use the backup " + bak + " either (" + b.why + "); starting without a saved game");
    return std::nullopt;
}

} // namespace eng
