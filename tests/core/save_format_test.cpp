// The save file format and the directory of slot files: what is written reads
// back exactly, anything damaged or foreign is refused whole with a reason,
// and an interrupted write always leaves a save that loads.
#include "platform/core/instance_access.h"
#include "platform/core/disk_slot_store.h"
#include "platform/core/save_format.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"
#include "platform/core/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Every field of an instance as text, doubles bit for bit, so two instances
// compare equal exactly when they would save the same.
struct Dumper {
    const Registry& reg;
    std::ostringstream out;

    void hex(double v) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        out << std::hex << b << std::dec;
    }
    void type(const char* n, TypeId t) { out << n << '=' << (t >= 0 && t < reg.type_count() ? reg.name(t) : "?") << ' '; }
    void real(const char* n, double v, double, double) {
        out << n << '=';
        hex(v);
        out << ' ';
    }
    void sprite(const char* n, SpriteId s) {
        out << n << '=' << (s >= 0 && s < reg.sprite_count() ? reg.sprite(s).name : "-") << ' ';
    }
    void colour(const char* n, int32_t c) { out << n << '=' << c << ' '; }
    void flag(const char* n, bool b) { out << n << '=' << b << ' '; }
    void integer(const char* n, int32_t v) { out << n << '=' << v << ' '; }
    void alarms(const char* n, const std::array<int, kAlarmCount>& a, uint32_t mask) {
        out << n << '=';
        for (int v : a) out << v << ',';
        out << mask << ' ';
    }
    void vars(const char* n, const Vars& m) {
        out << n << '=';
        for (const auto& [k, v] : m) {
            out << k << ':';
            hex(v);
            out << ',';
        }
    }
};

std::string dump(const Registry& reg, const Snapshot& s) {
    Dumper d{reg, {}};
    d.out << s.room << ' ';
    d.hex(s.score);
    d.out << ' ';
    d.hex(s.lives);
    d.out << ' ' << s.background << ' ' << s.background_colour << ' ';
    d.hex(s.view_angle);
    d.out << '\n';
    for (const auto& [k, v] : s.globals.scalars) {
        d.out << k << '=';
        d.hex(v);
        d.out << '\n';
    }
    for (const auto& [k, arr] : s.globals.arrays) {
        for (const auto& [i, v] : arr) {
            d.out << k << '[' << i << "]=";
            d.hex(v);
            d.out << '\n';
        }
    }
    for (const Instance& in : s.instances) {
        InstanceAccess::fields(in, d);
        d.out << '\n';
    }
    return d.out.str();
}

// Gives every field of an instance its own value inside the allowed range,
// different for each seed, so a field that is not carried shows up.
struct Filler {
    const Registry& reg;
    int seed;
    int n = 0;

    int next() { return ++n + 37 * seed; }
    void type(const char*, TypeId& t) { t = static_cast<TypeId>(seed % reg.type_count()); }
    void real(const char*, double& v, double lo, double hi) {
        double x = next() * 1.125 + 0.0625;
        v = (hi - lo <= 2.0) ? lo + (hi - lo) * ((next() % 7) / 8.0) : x * (seed % 2 ? -1 : 1);
    }
    void sprite(const char*, SpriteId& s) {
        int k = next() % (reg.sprite_count() + 1);
        s = k == reg.sprite_count() ? kNoSprite : k;
    }
    void colour(const char*, int32_t& c) { c = (next() * 40503) & 0xFFFFFF; }
    void flag(const char*, bool& b) { b = next() % 2; }
    void integer(const char*, int32_t& v) { v = -1000 + next(); }
    void alarms(const char*, std::array<int, kAlarmCount>& a, uint32_t& mask) {
        mask = 0;
        for (int k = 0; k < kAlarmCount; ++k) {
            int v = (next() + k) % 3 == 0 ? -1 : next();
            a[static_cast<size_t>(k)] = v;
            if (v > 0) mask |= 1u << k;
        }
    }
    void vars(const char*, Vars& m) {
        m.clear();
        for (int k = 0; k < seed % 4; ++k) m.set("v" + std::to_string(k), next() / 3.0);
    }
};

struct SaveFixture : ::testing::Test {
    Registry reg;
    fs::path dir;

    void SetUp() override {
        for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257"}) reg.define(n);
        for (const char* n : {"NORMAL", "O_PISO_01", "spike"}) {
            SpriteDef d;
            d.name = n;
            d.width = d.height = 64;
            d.mask_right = d.mask_bottom = 64;
            reg.add_sprite(d);
        }
        std::string tmpl = (fs::path(::testing::TempDir()) / "saveXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void empty_folder() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    }

    Snapshot sample(int instances = 5) {
        Snapshot s;
        s.room = "NIVEL_03";
        s.score = 152;
        s.lives = 17;
        s.globals.set("fase", 2.5);
        s.globals.set("cero", -0.0);
        s.globals.set("niveles", 1, 1);
        s.globals.set("niveles", 10, 1);
        s.globals.set("niveles", -3, 0.25);
        s.globals.set("nivel", 2, 1);
        s.background = 7;
        s.background_colour = make_colour(10, 200, 30);
        s.view_angle = 180;
        for (int i = 0; i < instances; ++i) {
            Instance in;
            Filler f{reg, i + 1};
            InstanceAccess::fields(in, f);
            s.instances.push_back(in);
        }
        return s;
    }

    Snapshot decoded(const std::string& bytes) {
        Snapshot out;
        std::string err;
        EXPECT_TRUE(decode_snapshot(reg, bytes, out, err)) << err;
        return out;
    }

    std::string rejected(const std::string& bytes) {
        Snapshot out;
        out.room = "untouched";
        std::string err;
        EXPECT_FALSE(decode_snapshot(reg, bytes, out, err));
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(out.room, "untouched");
        return err;
    }

    static std::string slurp(const fs::path& p) {
        std::string why;
        return eng::read_file(p.string(), eng::kSaveFile, why).value_or("");
    }
    static void spit(const fs::path& p, const std::string& bytes) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f << bytes;
    }
    // Two saves in a row, so the slot has a save (score `newer`) and its
    // backup (score `older`). Returns the save's path.
    std::string save_twice(DiskSlotStore& store, double older, double newer) {
        Snapshot a = sample(2), b = sample(3);
        a.score = older, b.score = newer;
        EXPECT_TRUE(store.write("GAMEX", a));
        EXPECT_TRUE(store.write("GAMEX", b));
        return store.path("GAMEX");
    }

    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A payload written field by field, for the faults the encoder cannot make.
struct Payload {
    std::string b;
    Payload& u8(uint8_t v) { b.push_back(static_cast<char>(v)); return *this; }
    Payload& u32(uint32_t v) { for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); return *this; }
    Payload& u64(uint64_t v) { for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); return *this; }
    Payload& f64(double v) { uint64_t u; std::memcpy(&u, &v, 8); return u64(u); }
    Payload& str(const std::string& s) { u32(static_cast<uint32_t>(s.size())); b += s; return *this; }
    // Room, counters, display, as sample() has none of the rest.
    Payload& head(const std::string& room = "R") { return str(room).f64(0).f64(0); }
    Payload& display() { return u32(0).u32(0).f64(0); }
};

} // namespace

// Round trips -------------------------------------------------------------------

TEST_F(SaveFixture, EveryFieldOfEveryInstanceReadsBackBitForBit) {
    Snapshot s = sample(40);
    s.instances[3].set_var("nan", std::numeric_limits<double>::quiet_NaN());  // the game's own numbers, kept as they are
    s.instances[3].set_var("inf", -std::numeric_limits<double>::infinity());
    std::string bytes = encode_snapshot(reg, s);
    Snapshot back = decoded(bytes);
    EXPECT_EQ(dump(reg, back), dump(reg, s));
    EXPECT_EQ(back.globals, s.globals);
    EXPECT_TRUE(std::signbit(back.globals.get("cero")));
    EXPECT_EQ(encode_snapshot(reg, back), bytes);

    // Through the public getters too, in case the field list itself drifts.
    const Instance &a = s.instances[7], &b = back.instances[7];
    EXPECT_EQ(b.type(), a.type());
    EXPECT_EQ(b.x(), a.x());
    EXPECT_EQ(b.yprevious(), a.yprevious());
    EXPECT_EQ(b.direction(), a.direction());
    EXPECT_EQ(b.gravity_direction(), a.gravity_direction());
    EXPECT_EQ(b.sprite(), a.sprite());
    EXPECT_EQ(b.mask(), a.mask());
    EXPECT_EQ(b.image_yscale(), a.image_yscale());
    EXPECT_EQ(b.blend(), a.blend());
    EXPECT_EQ(b.alpha(), a.alpha());
    EXPECT_EQ(b.solid(), a.solid());
    EXPECT_EQ(b.depth(), a.depth());
    for (int k = 0; k < kAlarmCount; ++k) EXPECT_EQ(b.alarm(k), a.alarm(k));
    EXPECT_EQ(InstanceAccess::alarm_mask(b), InstanceAccess::alarm_mask(a));
    EXPECT_EQ(b.vars(), a.vars());
}

TEST_F(SaveFixture, NamesNotNumbersLinkASaveToTypesAndSprites) {
    std::string bytes = encode_snapshot(reg, sample(8));

    // A later build whose tables are in another order, with more in them.
    Registry other;
    other.define("added_later");
    for (const char* n : {"object257", "NIVEL_COMPLETO", "O_PISO_01", "NORMAL"}) other.define(n);
    for (const char* n : {"spike", "new_sprite", "O_PISO_01", "NORMAL"}) {
        SpriteDef d;
        d.name = n;
        other.add_sprite(d);
    }
    Snapshot back;
    std::string err;
    ASSERT_TRUE(decode_snapshot(other, bytes, back, err)) << err;
    Snapshot s = sample(8);
    for (size_t i = 0; i < s.instances.size(); ++i) {
        EXPECT_EQ(other.name(back.instances[i].type()), reg.name(s.instances[i].type()));
        SpriteId a = s.instances[i].sprite(), b = back.instances[i].sprite();
        EXPECT_EQ(a == kNoSprite, b == kNoSprite);
        if (a != kNoSprite && b != kNoSprite) {
            EXPECT_EQ(other.sprite(b).name, reg.sprite(a).name);
        }
    }

    // A build that lost a type or a sprite refuses the save and says which.
    Registry fewer_types;
    for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO"}) fewer_types.define(n);
    for (const char* n : {"NORMAL", "O_PISO_01", "spike"}) fewer_types.add_sprite(SpriteDef{n});
    EXPECT_FALSE(decode_snapshot(fewer_types, bytes, back, err));
    EXPECT_NE(err.find("object type 'object257'"), std::string::npos) << err;
    Registry fewer_sprites;
    for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257"}) fewer_sprites.define(n);
    for (const char* n : {"NORMAL", "O_PISO_01"}) fewer_sprites.add_sprite(SpriteDef{n});
    EXPECT_FALSE(decode_snapshot(fewer_sprites, bytes, back, err));
    EXPECT_NE(err.find("sprite 'spike'"), std::string::npos) << err;
}

TEST_F(SaveFixture, InstancesOfUnknownTypesAreLeftOutAndUnknownSpritesStoredAsNone) {
    Snapshot s = sample(3);
    InstanceAccess::type(s.instances[1]) = 99;
    s.instances[2].set_sprite(42);
    InstanceAccess::mask(s.instances[2]) = -7;
    Snapshot back = decoded(encode_snapshot(reg, s));
    ASSERT_EQ(back.instances.size(), 2u);
    EXPECT_EQ(back.instances[0].x(), s.instances[0].x());
    EXPECT_EQ(back.instances[1].x(), s.instances[2].x());
    EXPECT_EQ(back.instances[1].sprite(), kNoSprite);
    EXPECT_EQ(back.instances[1].mask(), kNoSprite);
}

TEST_F(SaveFixture, AWorldSavedToDiskComesBackInANewRun) {
    TypeId cube = reg.id("NORMAL"), floor = reg.id("O_PISO_01");
    reg.def(cube).sprite = reg.find_sprite("NORMAL");
    reg.def(floor).sprite = reg.find_sprite("O_PISO_01");
    reg.def(floor).solid = true;
    reg.on(cube, Ev::Create, [](World& w, Id self, Id) {
        Instance& in = w.at(self);
        in.set_gravity(270, 1.5);
        in.set_alarm(3, 40);
        in.set_var("salto", 1);
    });
    reg.on(floor, Ev::Create, [](World& w, Id self, Id) { w.at(self).set_motion(180, 15); });
    std::vector<RoomDef> rooms(2);
    rooms[0].name = "MENU_PRINCIPAL";
    rooms[1].name = "NIVEL_01";
    for (int i = 0; i < 30; ++i) rooms[1].placements.push_back({floor, 64.0 * i, 640});
    rooms[1].placements.push_back({cube, 128, 300});

    HeadlessServices svc;
    DiskSlotStore store(dir.string(), reg, "saver");
    std::string saved;
    {
        World w(reg, rooms, svc);
        w.drawing = false;
        w.set_slot_store("GAMEX", &store);
        w.start(1);
        for (int f = 0; f < 12; ++f) w.frame();
        w.score = 40;
        w.globals.set("niveles", 1, 1);
        w.at(w.instances_of(cube)[0]).set_blend(make_colour(255, 0, 0));
        w.save("GAMEX");
        saved = dump(reg, w.snapshot());
    }
    World w2(reg, rooms, svc);
    w2.drawing = false;
    w2.start(0);
    auto s = store.read("GAMEX");
    ASSERT_TRUE(s);
    w2.apply(*s);
    EXPECT_EQ(w2.room().name, "NIVEL_01");
    EXPECT_EQ(w2.score, 40);
    EXPECT_EQ(w2.count(floor), 30);
    EXPECT_EQ(dump(reg, w2.snapshot()), saved);
}

// Damage ------------------------------------------------------------------------

TEST_F(SaveFixture, EveryTruncationIsRefused) {
    std::string bytes = encode_snapshot(reg, sample(6));
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        rejected(bytes.substr(0, n));
    }
}

TEST_F(SaveFixture, EveryChangedByteIsRefused) {
    std::string bytes = encode_snapshot(reg, sample(6));
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::string bad = bytes;
            bad[i] = static_cast<char>(bad[i] ^ flip);
            SCOPED_TRACE(testing::Message() << "byte " << i << " ^ " << int(flip));
            std::string err = rejected(bad);
            if (i < 8) {
                EXPECT_NE(err.find("not a save file"), std::string::npos) << err;
            } else if (i < 12) {
                EXPECT_NE(err.find("format version"), std::string::npos) << err;
            } else if (i >= kSaveHeaderSize) {
                EXPECT_EQ(err, "checksum mismatch");
            }
        }
    }
}

TEST_F(SaveFixture, ForeignAndOddFilesAreRefusedWithAReason) {
    std::string good = encode_snapshot(reg, sample(2));
    std::string newer = good;
    newer[8] = 2;
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a save file"},
        {"text", "niveles=1\nscore=100\n", "not a save file"},
        {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a save file"},
        {"magic only", good.substr(0, 8), "truncated"},
        {"crlf mangled", "CCSAVE\x1a\r\n" + good.substr(8), "not a save file"},
        {"newer version", newer, "format version 2"},
        {"trailing garbage", good + "xyz", "trailing"},
        {"two saves", good + good, "trailing"},
        {"length promises more", good.substr(0, good.size() - 1), "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err = rejected(c.bytes);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(SaveFixture, ValuesThatWouldHurtTheEngineAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* says;
        void (*spoil)(Instance&);
    } cases[] = {
        {"instance 1: x is nan", [](Instance& in) { in.set_x(std::numeric_limits<double>::quiet_NaN()); }},
        {"instance 1: yprevious is -inf", [](Instance& in) { in.set_previous(0, -std::numeric_limits<double>::infinity()); }},
        {"instance 1: hspeed is inf", [](Instance& in) { in.set_hspeed(std::numeric_limits<double>::infinity()); }},
        {"instance 1: y is 1e+16, outside -1e+15..1e+15", [](Instance& in) { in.set_y(1e16); }},
        {"instance 1: image_xscale is 1e+300", [](Instance& in) { in.set_scale(1e300, 1); }},
        {"instance 1: image_index is", [](Instance& in) { in.set_image_index(5e6); }},
        {"instance 1: gravity_direction is nan", [](Instance& in) { in.set_gravity(std::numeric_limits<double>::quiet_NaN(), 1); }},
        {"instance 1: alarm 4 is -9", [](Instance& in) {
             std::array<int, kAlarmCount> a{};
             a.fill(-1);
             a[4] = -9;
             struct Set {
                 std::array<int, kAlarmCount> a;
                 void type(const char*, TypeId&) {}
                 void real(const char*, double&, double, double) {}
                 void sprite(const char*, SpriteId&) {}
                 void colour(const char*, int32_t&) {}
                 void flag(const char*, bool&) {}
                 void integer(const char*, int32_t&) {}
                 void alarms(const char*, std::array<int, kAlarmCount>& to, uint32_t&) { to = a; }
                 void vars(const char*, Vars&) {}
             } set{a};
             InstanceAccess::fields(in, set);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Snapshot s = sample(3);
        c.spoil(s.instances[1]);
        std::string err = rejected(encode_snapshot(reg, s));
        EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
    }
    Snapshot s = sample(1);
    s.score = nan;
    EXPECT_EQ(rejected(encode_snapshot(reg, s)), "the score is nan");
    s = sample(1);
    s.view_angle = -inf;
    EXPECT_EQ(rejected(encode_snapshot(reg, s)), "the view angle is -inf");
    s = sample(1);
    s.background_colour = 0x1000000;
    EXPECT_NE(rejected(encode_snapshot(reg, s)).find("not a colour"), std::string::npos);
}

TEST_F(SaveFixture, MalformedPayloadsAreRefusedBeforeAnythingIsAllocated) {
    auto inst_head = [](Payload& p) -> Payload& {
        // type names: NORMAL; sprite names: none; one instance of type 0
        return p.u32(1).str("NORMAL").u32(0).u32(1).u32(0);
    };
    struct Case {
        const char* what;
        std::string payload;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"minimal is fine", Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(0).b, ""});
    cases.push_back({"empty room name", Payload().head("").u32(0).u32(0).display().u32(0).u32(0).u32(0).b, "room name is empty"});
    cases.push_back({"room name overruns", Payload().u32(1000).b + "R", "a text of 1000 bytes runs past the end"});
    cases.push_back({"huge scalar count", Payload().head().u32(0xFFFFFFFF).b, "cannot fit"});
    cases.push_back({"huge array length", Payload().head().u32(0).u32(1).str("niveles").u32(0x10000000).b, "cannot fit"});
    cases.push_back({"huge instance count",
                     Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(1u << 30).b, "cannot fit"});
    cases.push_back({"globals out of order",
                     Payload().head().u32(2).str("b").f64(1).str("a").f64(2).b, "out of order"});
    cases.push_back({"global repeated", Payload().head().u32(2).str("a").f64(1).str("a").f64(2).b, "out of order"});
    cases.push_back({"array index repeated",
                     Payload().head().u32(0).u32(1).str("n").u32(2).u64(1).f64(0).u64(1).f64(0).b, "out of order"});
    cases.push_back({"unknown type name", Payload().head().u32(0).u32(0).display().u32(1).str("OVNI").b,
                     "object type 'OVNI'"});
    cases.push_back({"unknown sprite name", Payload().head().u32(0).u32(0).display().u32(0).u32(1).str("ghost").b,
                     "sprite 'ghost'"});
    cases.push_back({"stray bytes", Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(0).u8(0).b,
                     "1 stray bytes"});
    {
        Payload p;
        p.head().u32(0).u32(0).display().u32(1).str("NORMAL").u32(0).u32(1).u32(3);  // type entry 3 of 1
        p.b += std::string(300, '\0');
        cases.push_back({"type index out of the table", p.b, "instance 0: type refers to entry 3 of 1"});
    }
    // One instance, its fields given one by one up to the alarms.
    auto upto_alarms = [&](int sprite_entry, uint8_t visible) {
        Payload p;
        p.head().u32(0).u32(0).display();
        inst_head(p);
        for (int k = 0; k < 10; ++k) p.f64(0);
        p.u32(static_cast<uint32_t>(sprite_entry)).u32(0xFFFFFFFF);
        for (int k = 0; k < 5; ++k) p.f64(k == 2 || k == 3 ? 1 : 0);
        p.u32(0xFFFFFF).f64(1).u8(visible).u8(0).u32(0);
        return p;
    };
    auto alarms = [](Payload p, uint8_t count, int32_t first, uint32_t mask) {
        p.u8(count);
        for (int k = 0; k < count; ++k) p.u32(static_cast<uint32_t>(k == 0 ? first : -1));
        p.u32(mask).u32(0);
        return p.b;
    };
    cases.push_back({"a whole instance is fine", alarms(upto_alarms(-1, 1), 12, 5, 1), ""});
    cases.push_back({"sprite index out of the table", alarms(upto_alarms(0, 1), 12, 5, 1), "sprite refers to entry 0 of 0"});
    cases.push_back({"flag neither 0 nor 1", alarms(upto_alarms(-1, 2), 12, 5, 1), "visible is 2"});
    cases.push_back({"eleven alarms", alarms(upto_alarms(-1, 1), 11, 5, 1) + std::string(4, '\0'), "has 11 alarms"});
    cases.push_back({"thirteen alarms", alarms(upto_alarms(-1, 1), 13, 5, 1), "has 13 alarms"});
    cases.push_back({"alarm far below off", alarms(upto_alarms(-1, 1), 12, INT32_MIN, 1), "alarm 0 is -2147483648"});
    cases.push_back({"alarm bit past the last alarm", alarms(upto_alarms(-1, 1), 12, 5, 1u << 12), "does not have"});
    {
        std::string b = alarms(upto_alarms(-1, 1), 12, 5, 1);
        b.resize(b.size() - 4);
        b += Payload().u32(2).str("b").f64(0).str("a").f64(0).b;
        cases.push_back({"variables out of order", b, "out of order"});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = frame_save_payload(c.payload);
        if (!*c.says) {
            decoded(bytes);
            // Cut anywhere, a good payload is refused (and never crashes the reader).
            for (size_t n = 0; n < c.payload.size(); ++n) rejected(frame_save_payload(c.payload.substr(0, n)));
            continue;
        }
        std::string err = rejected(bytes);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// The slot directory -------------------------------------------------------------

TEST_F(SaveFixture, WriteKeepsThePreviousSaveAsBackup) {
    DiskSlotStore store((dir / "sub" / "dir").string(), reg, "saver");  // made on the first write
    Snapshot first = sample(2), second = sample(3);
    second.score = 999;
    ASSERT_TRUE(store.write("GAMEX", first));
    EXPECT_EQ(store.path("GAMEX"), (dir / "sub" / "dir" / "GAMEX.sav").string());
    EXPECT_FALSE(fs::exists(store.path("GAMEX") + ".bak"));
    ASSERT_TRUE(store.write("GAMEX", second));
    EXPECT_EQ(dump(reg, decoded(slurp(store.path("GAMEX")))), dump(reg, second));
    EXPECT_EQ(dump(reg, decoded(slurp(store.path("GAMEX") + ".bak"))), dump(reg, first));
    auto back = store.read("GAMEX");
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(reg, *back), dump(reg, second));
    for (const auto& e : fs::directory_iterator(dir / "sub" / "dir")) {
        std::string n = e.path().filename().string();
        EXPECT_TRUE(n == "GAMEX.sav" || n == "GAMEX.sav.bak") << n;  // no temporary left behind
    }
    // Slots are separate files.
    ASSERT_TRUE(store.write("lol", first));
    EXPECT_EQ(dump(reg, *store.read("GAMEX")), dump(reg, second));
    EXPECT_EQ(dump(reg, *store.read("lol")), dump(reg, first));
}

TEST_F(SaveFixture, EveryPointAWriteCanStopAtLeavesALoadableSave) {
    Snapshot older = sample(1), old = sample(2), fresh = sample(3);
    older.score = 1, old.score = 2, fresh.score = 3;
    const std::string main = (dir / "GAMEX.sav").string(), bak = main + ".bak";
    // The temporaries a write makes: the new save, and the copy of the
    // current one that becomes the backup.
    const std::string tmp = main + ".tmp.a1b2c3", bak_copy = main + ".bak.d4e5f6";
    std::map<std::string, std::string> bytes{{"older", encode_snapshot(reg, older)},
                                             {"old", encode_snapshot(reg, old)},
                                             {"fresh", encode_snapshot(reg, fresh)}};
    bytes["partial"] = bytes["fresh"].substr(0, bytes["fresh"].size() / 2);
    struct Step {
        const char *main, *bak, *tmp, *bak_copy;
        double score;  // what a read gives
    } steps[] = {
        {"old", "older", nullptr, nullptr, 2},      // before the write
        {"old", "older", "partial", nullptr, 2},    // writing the new save
        {"old", "older", "fresh", "partial", 2},    // copying the current one
        {"old", "older", "fresh", "old", 2},        // both synced
        {"fresh", "older", nullptr, "old", 3},      // the new save in place
        {"fresh", "old", nullptr, nullptr, 3},      // the backup in place
        {nullptr, "old", "fresh", nullptr, 2},      // a save lost by other means: the backup is read
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << (st.main ? st.main : "-") << "/" << (st.bak ? st.bak : "-") << "/"
                                        << (st.tmp ? st.tmp : "-") << "/" << (st.bak_copy ? st.bak_copy : "-"));
        empty_folder();
        const std::pair<std::string, const char*> files[] = {{main, st.main}, {bak, st.bak}, {tmp, st.tmp},
                                                             {bak_copy, st.bak_copy}};
        for (const auto& [path, what] : files)
            if (what) spit(path, bytes[what]);
        DiskSlotStore store(dir.string(), reg, "saver");
        ASSERT_TRUE(store.lock());  // and clears what the cut-short write left
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->score, st.score);
        if (!st.main) {
            EXPECT_NE(said.find(main + " is missing"), std::string::npos) << said;
        }
        // A write from any of these states ends with the new save, a good
        // backup and nothing else.
        ASSERT_TRUE(store.write("GAMEX", fresh));
        EXPECT_EQ(decoded(slurp(main)).score, 3);
        EXPECT_EQ(decoded(slurp(bak)).score, st.main ? bytes[st.main] == bytes["fresh"] ? 3 : 2 : 2);
        EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak", "lock"}));
    }
}

TEST_F(SaveFixture, ADamagedSaveFallsBackToTheBackupAndIsLeftAsItWas) {
    DiskSlotStore store(dir.string(), reg, "saver");
    Snapshot fresh = sample(3);
    fresh.score = 3;
    const std::string main = save_twice(store, 2, 3), bak = main + ".bak";
    std::string damaged = slurp(main);
    damaged[damaged.size() / 2] ^= 0x10;
    spit(main, damaged);

    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->score, 2);
    EXPECT_EQ(said, "saver: cannot use save file " + main + " (checksum mismatch); trying the backup " + bak + "\n");
    EXPECT_EQ(slurp(main), damaged);  // reading changes nothing
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));

    // The next write keeps the good backup and puts the damaged file aside.
    ASSERT_TRUE(store.write("GAMEX", fresh));
    EXPECT_EQ(decoded(slurp(bak)).score, 2);
    EXPECT_EQ(slurp(main + ".damaged"), damaged);
    EXPECT_EQ(store.read("GAMEX")->score, 3);
}

TEST_F(SaveFixture, WithNoUsableSaveTheGameStartsFresh) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = store.path("GAMEX"), bak = main + ".bak";
    auto read_saying = [&](std::string& said) {
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        said = testing::internal::GetCapturedStderr();
        return s;
    };
    std::string said;
    EXPECT_FALSE(read_saying(said));
    EXPECT_EQ(said, "");  // a first run is not an error

    spit(main, "not a save");
    EXPECT_FALSE(read_saying(said));
    EXPECT_EQ(said, "saver: cannot use save file " + main +
                        " (not a save file of this game) and there is no backup; starting "
                        "without a saved game\n");

    std::string good = encode_snapshot(reg, sample(1));
    spit(bak, good.substr(0, 30));
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find("cannot use save file " + main), std::string::npos) << said;
    EXPECT_NE(said.find("cannot use the backup " + bak + " either (truncated"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2);

    fs::remove(main);
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find(main + " is missing and its backup " + bak + " cannot be used"), std::string::npos) << said;

    fs::remove(bak);
    fs::create_directory(main);  // something that is not a file at all
    EXPECT_FALSE(read_saying(said));
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
}

TEST_F(SaveFixture, AFailedWriteLeavesTheOldFilesAlone) {
    DiskSlotStore store(dir.string(), reg, "saver");
    Snapshot old = sample(2), older = sample(1);
    ASSERT_TRUE(store.write("GAMEX", older));
    ASSERT_TRUE(store.write("GAMEX", old));
    const std::string main = store.path("GAMEX");
    const std::string main_b = slurp(main), bak_b = slurp(main + ".bak");

    // A state that could not be read back is not written at all.
    Snapshot bad = sample(2);
    bad.instances[0].set_x(std::numeric_limits<double>::quiet_NaN());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("GAMEX", bad));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("instance 0: x is nan"), std::string::npos) << said;

    EXPECT_EQ(slurp(main), main_b);
    EXPECT_EQ(slurp(main + ".bak"), bak_b);
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));

    // The folder cannot be made: a file stands where it should be.
    spit(dir / "afile", "x");
    DiskSlotStore blocked((dir / "afile" / "saves").string(), reg, "saver");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(blocked.write("GAMEX", old));
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot create the folder"), std::string::npos) << said;
}

TEST_F(SaveFixture, SlotNamesCannotReachOutsideTheFolder) {
    for (const char* ok : {"GAMEX", "FO", "SAVEG", "lol", "a_1"}) EXPECT_TRUE(DiskSlotStore::valid_slot_name(ok)) << ok;
    DiskSlotStore store((dir / "saves").string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    for (const std::string& bad : std::vector<std::string>{"", "../GAMEX", "a/b", "/etc/x", "GAMEX.sav", ".", "..", "a b", "ni\xc3\xb1o",
                                  std::string("a\0b", 3), "-x", std::string(65, 'a')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DiskSlotStore::valid_slot_name(bad));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.write(bad, sample(1)));
        EXPECT_FALSE(store.read(bad));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("slot name"), std::string::npos) << said;
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"saves"});
    EXPECT_TRUE(store.read("GAMEX"));
}

TEST(SaveDir, FollowsTheDataHomeConvention) {
    auto keep = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* n, const std::optional<std::string>& v) {
        if (v) ::setenv(n, v->c_str(), 1);
        else ::unsetenv(n);
    };
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    ::setenv("HOME", "/home/ana", 1);
    ::setenv("XDG_DATA_HOME", "/data/ana", 1);
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/data/ana/saver");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // ignored, as the convention says
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/home/ana/.local/share/saver");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DiskSlotStore::default_dir("saver"), "/home/ana/.local/share/saver");
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

// Faults of the disk and of other programs ----------------------------------------

namespace {

// Fails chosen system calls of a store, as a bad sector, a full disk or a
// file system that refuses a rename would.
struct FailingCalls : FileCalls {
    std::string fail_open;     // opening this path fails with open_errno
    int open_errno = EACCES;
    int fail_fstats = 0;       // the next N fstats fail with EIO
    int fail_reads = 0;      // the next N reads fail with EIO
    bool fail_writes = false;  // every write fails with ENOSPC
    std::string fail_rename_to;  // a rename onto this path fails with EIO
    std::function<void()> before_rename;  // runs once, before a rename onto fail_rename_to
    bool fail_listing = false;  // stepping through a folder's listing fails with EIO

    int open(const char* path, int flags) override {
        if (path == fail_open) {
            errno = open_errno;
            return -1;
        }
        return FileCalls::open(path, flags);
    }
    int fstat(int fd, struct stat* st) override {
        if (fail_fstats > 0) {
            --fail_fstats;
            errno = EIO;
            return -1;
        }
        return FileCalls::fstat(fd, st);
    }
    void next_entry(fs::directory_iterator& it, std::error_code& ec) override {
        if (fail_listing) {
            ec = std::error_code(EIO, std::generic_category());
            return;
        }
        FileCalls::next_entry(it, ec);
    }
    ssize_t read(int fd, void* buf, size_t n) override {
        if (fail_reads > 0) {
            --fail_reads;
            errno = EIO;
            return -1;
        }
        return FileCalls::read(fd, buf, n);
    }
    ssize_t write(int fd, const void* buf, size_t n) override {
        if (fail_writes) {
            errno = ENOSPC;
            return -1;
        }
        return FileCalls::write(fd, buf, n);
    }
    int rename(const char* from, const char* to) override {
        if (to == fail_rename_to) {
            if (before_rename) std::exchange(before_rename, nullptr)();
            errno = EIO;
            return -1;
        }
        return FileCalls::rename(from, to);
    }
};

// A fault of the disk for a table of cases: what it is, how to arm it on
// the main save, and what the store must say.
struct DiskFailure {
    const char* what;
    void (*arm)(FailingCalls&, const std::string& main);
    const char* says;
};

} // namespace

TEST_F(SaveFixture, ALinkAtATemporaryNameIsNeverFollowed) {
    DiskSlotStore store((dir / "saves").string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    const std::string main = store.path("GAMEX");
    spit(dir / "elsewhere", "someone else's file");
    for (const char* name : {".tmp", ".bak.tmp", ".tmp.XXXXXX"}) fs::create_symlink(dir / "elsewhere", main + name);
    Snapshot fresh = sample(2);
    fresh.score = 77;
    ASSERT_TRUE(store.write("GAMEX", fresh));
    EXPECT_EQ(slurp(dir / "elsewhere"), "someone else's file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main + ".bak")));
    EXPECT_EQ(store.read("GAMEX")->score, 77);
}

TEST_F(SaveFixture, ASecondStoreOnALockedFolderSaysSoOnceAndNeverWrites) {
    Snapshot mine = sample(2), theirs = sample(3);
    mine.score = 1;
    theirs.score = 2;
    {
        DiskSlotStore first(dir.string(), reg, "saver");
        ASSERT_TRUE(first.lock());
        ASSERT_TRUE(first.write("GAMEX", mine));

        DiskSlotStore second(dir.string(), reg, "saver");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(second.lock());
        EXPECT_TRUE(second.read_only());
        EXPECT_EQ(second.read("GAMEX")->score, 1) << "it still reads";
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(second.write("GAMEX", theirs));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "saver: another copy is using the save folder " + dir.string() +
                            "; this one plays on without saving\n");
        EXPECT_EQ(second.refused_writes(), 3u);
        EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav")).score, 1);
        EXPECT_TRUE(first.write("GAMEX", mine));
    }
    // The lock goes with its store.
    DiskSlotStore next(dir.string(), reg, "saver");
    EXPECT_TRUE(next.lock());
    EXPECT_TRUE(next.write("GAMEX", theirs));
}

TEST_F(SaveFixture, TheLockHoldsAcrossProcesses) {
    DiskSlotStore mine(dir.string(), reg, "saver");
    ASSERT_TRUE(mine.lock());
    // A child process tries the same folder: it is told, and writes nothing.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::freopen("/dev/null", "w", stderr);
        DiskSlotStore other(dir.string(), reg, "saver");
        bool locked = other.lock();
        bool wrote = other.write("GAMEX", sample(1));
        ::_exit(!locked && !wrote && !fs::exists(dir / "GAMEX.sav") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SaveFixture, AFailedWriteNeverUndoesAnotherWritersSave) {
    // Two stores without the lock, as two copies of an older game would be.
    // The second one's last rename fails just after the first has saved:
    // what the first reported as saved stays saved, with a backup.
    DiskSlotStore a(dir.string(), reg, "saver"), b(dir.string(), reg, "saver");
    Snapshot s1 = sample(1), winner = sample(2), loser = sample(3);
    s1.score = 1, winner.score = 2, loser.score = 3;
    ASSERT_TRUE(a.write("GAMEX", s1));
    FailingCalls calls;
    calls.fail_rename_to = b.path("GAMEX");
    calls.before_rename = [&] { EXPECT_TRUE(a.write("GAMEX", winner)); };
    b.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(b.write("GAMEX", loser));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot save slot 'GAMEX'"), std::string::npos) << said;
    EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav")).score, 2);
    EXPECT_EQ(decoded(slurp(dir / "GAMEX.sav.bak")).score, 1);
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));
}

TEST_F(SaveFixture, ARefusedWriteKeepsTheSaveAndItsBackup) {
    const DiskFailure cases[] = {
        {"full disk", [](FailingCalls& c, const std::string&) { c.fail_writes = true; }, "No space left on device"},
        {"rename refused", [](FailingCalls& c, const std::string& main) { c.fail_rename_to = main; },
         "cannot rename"},
        {"current save unreadable", [](FailingCalls& c, const std::string&) { c.fail_reads = 1; },
         "the current save cannot be read (cannot read it: Input/output error)"},
    };
    for (const DiskFailure& c : cases) {
        SCOPED_TRACE(c.what);
        empty_folder();
        DiskSlotStore store(dir.string(), reg, "saver");
        const std::string main = save_twice(store, 1, 2), main_b = slurp(main), bak_b = slurp(main + ".bak");

        FailingCalls calls;
        c.arm(calls, main);
        store.set_file_calls(&calls);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.write("GAMEX", sample(4)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("the previous save is kept"), std::string::npos) << said;
        EXPECT_EQ(store.refused_writes(), 1u);
        EXPECT_EQ(slurp(main), main_b);
        EXPECT_EQ(slurp(main + ".bak"), bak_b);
        EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"})) << "nothing left behind";
    }
}

TEST_F(SaveFixture, AnIoErrorIsNotDamage) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 2);
    FailingCalls calls;
    calls.fail_reads = 1;  // the save itself; the backup reads
    store.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->score, 1);
    EXPECT_NE(said.find("cannot use save file " + main + " (cannot read it: Input/output error)"), std::string::npos)
        << said;
    // Nothing was moved: once the disk reads again, the save is there.
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));
    EXPECT_EQ(store.read("GAMEX")->score, 2);
}

// The save could not be read at start for a reason of the disk, not of its
// content: the game goes on from the backup (or from nothing), and the save,
// which may be the newer and sound one, is not replaced in that run.
TEST_F(SaveFixture, ASaveTheDiskWouldNotGiveUpIsNeverReplacedInThatRun) {
    const DiskFailure cases[] = {
        {"no permission", [](FailingCalls& c, const std::string& main) { c.fail_open = main; },
         "cannot open it: Permission denied"},
        {"open fails", [](FailingCalls& c, const std::string& main) { c.fail_open = main, c.open_errno = EIO; },
         "cannot open it: Input/output error"},
        {"stat fails", [](FailingCalls& c, const std::string&) { c.fail_fstats = 1; },
         "cannot examine it: Input/output error"},
        {"read fails", [](FailingCalls& c, const std::string&) { c.fail_reads = 1; },
         "cannot read it: Input/output error"},
    };
    for (const DiskFailure& c : cases) {
        SCOPED_TRACE(c.what);
        empty_folder();
        DiskSlotStore store(dir.string(), reg, "saver");
        const std::string main = save_twice(store, 1, 2), main_b = slurp(main), bak_b = slurp(main + ".bak");
        FailingCalls calls;
        c.arm(calls, main);
        store.set_file_calls(&calls);
        testing::internal::CaptureStderr();
        auto s = store.read("GAMEX");
        store.set_file_calls(nullptr);  // the disk is well again
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.write("GAMEX", sample(4)));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->score, 1) << "the backup";
        EXPECT_EQ(said, "saver: cannot use save file " + main + " (" + c.says + "); trying the backup " + main +
                            ".bak; " + main + " is left as it is, and this run plays on without saving\n");
        EXPECT_EQ(store.refused_writes(), 3u);
        EXPECT_EQ(slurp(main), main_b);
        EXPECT_EQ(slurp(main + ".bak"), bak_b);
        EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak"}));
        // Another slot of the same store saves as usual.
        EXPECT_TRUE(store.write("lol", sample(1)));
        // The next run reads the save again.
        DiskSlotStore next(dir.string(), reg, "saver");
        EXPECT_EQ(next.read("GAMEX")->score, 2);
    }

    // A backup that cannot be read, behind a damaged save, is kept too: it
    // may be the last good save there is.
    empty_folder();
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 2);
    spit(main, "damaged");
    FailingCalls calls;
    calls.fail_open = main + ".bak";
    store.set_file_calls(&calls);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.read("GAMEX"));
    store.set_file_calls(nullptr);
    EXPECT_FALSE(store.write("GAMEX", sample(4)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(main + ".bak is left as it is, and this run plays on without saving\n"), std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_EQ(decoded(slurp(main + ".bak")).score, 1);
    EXPECT_EQ(slurp(main), "damaged");
}

// Each damaged save is put aside under a name of its own, never over one
// put aside before; past the limit the write is refused and the damaged
// save stays where it is.
TEST_F(SaveFixture, DamagedSavesAreKeptSideBySide) {
    DiskSlotStore store(dir.string(), reg, "saver");
    ASSERT_TRUE(store.write("GAMEX", sample(1)));
    const std::string main = store.path("GAMEX");
    const std::string good = encode_snapshot(reg, sample(1));
    // Saves of other format numbers, each of its own content, and one that
    // is damaged in another way.
    auto of_version = [&](uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[8 + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
        return b;
    };
    std::vector<std::string> put;
    for (uint32_t v : {0u, 2u, 99u, 3u, 4u, 5u, 6u}) put.push_back(of_version(v));
    put.push_back("not a save at all");
    ASSERT_EQ(put.size(), static_cast<size_t>(DiskSlotStore::kMaxDamaged));
    for (size_t k = 0; k < put.size(); ++k) {
        spit(main, put[k]);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.write("GAMEX", sample(2)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(store.read("GAMEX"));
    }
    EXPECT_EQ(store.damaged_path("GAMEX", 1), main + ".damaged");
    EXPECT_EQ(store.damaged_path("GAMEX", 2), main + ".damaged.2");
    for (int k = 1; k <= DiskSlotStore::kMaxDamaged; ++k)
        EXPECT_EQ(slurp(store.damaged_path("GAMEX", k)), put[static_cast<size_t>(k - 1)]) << k;

    const std::string one_more = of_version(7);
    spit(main, one_more);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.write("GAMEX", sample(3)));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("8 damaged saves already stand beside it"), std::string::npos) << said;
    EXPECT_EQ(slurp(main), one_more);
    EXPECT_FALSE(fs::exists(main + ".damaged.9"));
    // Once one is moved away, saving goes on, into the name made free.
    fs::remove(store.damaged_path("GAMEX", 3));
    EXPECT_TRUE(store.write("GAMEX", sample(3)));
    EXPECT_EQ(slurp(store.damaged_path("GAMEX", 3)), one_more);
    EXPECT_EQ(slurp(store.damaged_path("GAMEX", 4)), put[3]);
}

// The lock is what keeps a second copy of the game from undoing the first
// one's saves: when it cannot be had, for whatever reason, the store says so
// once and never writes.
TEST_F(SaveFixture, WithoutTheLockNothingIsWritten) {
    spit(dir / "elsewhere", "someone else's file");
    spit(dir / "afile", "a file, where a folder would have to be");
    struct Case {
        const char* what;
        std::string folder;
        void (*arrange)(const fs::path& folder, const fs::path& dir);
        const char* says;
    } cases[] = {
        {"a link at the lock", (dir / "link").string(),
         [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "elsewhere", f / "lock"); },
         "it is a symbolic link"},
        {"a folder at the lock", (dir / "folder").string(),
         [](const fs::path& f, const fs::path&) { fs::create_directory(f / "lock"); }, "it is a folder"},
        {"a pipe at the lock", (dir / "pipe").string(),
         [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo((f / "lock").c_str(), 0644), 0); },
         "it is not a regular file"},
        {"no folder can be made", (dir / "afile" / "saves").string(), nullptr, "the folder cannot be created"},
    };
    ::alarm(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange) {
            fs::create_directories(c.folder);
            c.arrange(c.folder, dir);
        }
        DiskSlotStore store(c.folder, reg, "saver");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.lock());
        EXPECT_FALSE(store.lock());
        EXPECT_TRUE(store.read_only());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.write("GAMEX", sample(1)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "saver: cannot take the lock " + (fs::path(c.folder) / "lock").string() + " (" +
                            c.says + (c.arrange ? "" : ": Not a directory") + "); this one plays on without saving\n");
        EXPECT_EQ(store.refused_writes(), 3u);
        EXPECT_FALSE(fs::exists(fs::path(c.folder) / "GAMEX.sav"));
    }
    ::alarm(0);
    EXPECT_EQ(slurp(dir / "elsewhere"), "someone else's file");
}

// Listing the folder can fail like any read of the disk: the sweep of
// leftover temporaries then removes nothing, and the store goes on.
TEST_F(SaveFixture, AListingThatFailsSweepsNothing) {
    const std::string main = (dir / "GAMEX.sav").string();
    spit(main, encode_snapshot(reg, sample(1)));
    for (const char* t : {".tmp.a1b2c3", ".bak.d4e5f6"}) spit(main + t, "left by a run cut short");
    {
        DiskSlotStore store(dir.string(), reg, "saver");
        FailingCalls calls;
        calls.fail_listing = true;
        store.set_file_calls(&calls);
        EXPECT_TRUE(store.lock());
        EXPECT_TRUE(fs::exists(main + ".tmp.a1b2c3"));
        EXPECT_TRUE(fs::exists(main + ".bak.d4e5f6"));
        store.set_file_calls(nullptr);
        EXPECT_TRUE(store.write("GAMEX", sample(2)));
    }
    DiskSlotStore next(dir.string(), reg, "saver");
    EXPECT_TRUE(next.lock());
    EXPECT_EQ(listing(), (std::vector<std::string>{"GAMEX.sav", "GAMEX.sav.bak", "lock"}));
}

TEST_F(SaveFixture, ANamedPipeIsDamagedNotWaitedFor) {
    DiskSlotStore store(dir.string(), reg, "saver");
    const std::string main = save_twice(store, 1, 1);
    fs::remove(main);
    ASSERT_EQ(::mkfifo(main.c_str(), 0644), 0);
    ::alarm(20);  // a hang ends the test run instead of blocking it for ever
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s) << "the backup is read";
    EXPECT_EQ(s->score, 1);
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
    Snapshot fresh = sample(2);
    fresh.score = 2;
    ASSERT_TRUE(store.write("GAMEX", fresh));
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(main + ".damaged"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_EQ(decoded(slurp(main + ".bak")).score, 1);
    EXPECT_EQ(store.read("GAMEX")->score, 2);
}

TEST_F(SaveFixture, ASaveFromAnotherVersionKeepsItsProgress) {
    // Another version had a type, a sprite and a room this one does not.
    Registry other;
    for (const char* n : {"NORMAL", "OBJETO_VIEJO"}) other.define(n);
    SpriteDef old_sprite;
    old_sprite.name = "viejo";
    other.add_sprite(old_sprite);
    Snapshot theirs = sample(0);
    theirs.room = "NIVEL_QUITADO";
    for (int i = 0; i < 3; ++i) {
        Instance in;
        Filler f{other, i + 1};
        InstanceAccess::fields(in, f);
        theirs.instances.push_back(in);
    }
    const std::string bytes = encode_snapshot(other, theirs);

    std::string why;
    Snapshot strict;
    EXPECT_FALSE(decode_snapshot(reg, bytes, strict, why)) << "a whole game cannot be had from it";
    Snapshot kept;
    ASSERT_EQ(decode_save(reg, bytes, kept, why, true), Decoded::ProgressOnly);
    EXPECT_NE(why.find("which this game does not have"), std::string::npos) << why;
    EXPECT_TRUE(kept.progress_only);
    EXPECT_TRUE(kept.instances.empty());
    EXPECT_EQ(kept.score, theirs.score);
    EXPECT_EQ(kept.lives, theirs.lives);
    EXPECT_EQ(kept.globals, theirs.globals);

    // From disk: said once, and a world takes the counters and globals and
    // stays in the room it is in.
    spit(dir / "GAMEX.sav", bytes);
    DiskSlotStore store(dir.string(), reg, "saver");
    testing::internal::CaptureStderr();
    auto s = store.read("GAMEX");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("another version"), std::string::npos) << said;
    HeadlessServices svc;
    std::vector<RoomDef> rooms(1);
    rooms[0].name = "MENU_PRINCIPAL";
    rooms[0].placements.push_back({reg.find("O_PISO_01"), 10, 10});
    World w(reg, rooms, svc);
    w.drawing = false;
    w.start(0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.apply(*s));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(w.room().name, "MENU_PRINCIPAL");
    EXPECT_EQ(w.count(reg.find("O_PISO_01")), 1);
    EXPECT_EQ(w.score, theirs.score);
    EXPECT_EQ(w.lives, theirs.lives);
    EXPECT_EQ(w.globals, theirs.globals);
    // A save it writes is whole again, and the old one its backup.
    ASSERT_TRUE(store.write("GAMEX", w.snapshot()));
    EXPECT_EQ(slurp(dir / "GAMEX.sav.bak"), bytes);
}

TEST_F(SaveFixture, ASaveNamingARoomThisGameLacksKeepsItsProgress) {
    Snapshot s = sample(2);
    s.room = "NIVEL_QUITADO";
    HeadlessServices svc;
    std::vector<RoomDef> rooms(1);
    rooms[0].name = "MENU_PRINCIPAL";
    World w(reg, rooms, svc);
    w.drawing = false;
    w.start(0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.apply(s));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("names room 'NIVEL_QUITADO'"), std::string::npos) << said;
    EXPECT_EQ(w.room().name, "MENU_PRINCIPAL");
    EXPECT_EQ(w.score, s.score);
    EXPECT_EQ(w.globals, s.globals);
    EXPECT_TRUE(w.snapshot().instances.empty());
}
