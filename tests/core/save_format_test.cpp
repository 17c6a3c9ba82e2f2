// The save file format: what is written reads back exactly, and anything
// damaged or foreign is refused whole with a reason.
#include "tests/core/save_fixture.h"

#include "platform/core/instance_access.h"
#include "platform/core/save_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace eng;
using savetest::dump;
using savetest::Filler;
using savetest::SaveFixture;

namespace {

// A payload written field by field, for the faults the encoder cannot make.
struct Payload {
    // The bytes built so far. Each writer below appends to them and returns the object, so a
    // payload is one chained expression in file order; nothing here checks what is written, which
    // lets a case promise more than it holds.
    std::string b;
    Payload& u8(uint8_t v) { b.push_back(static_cast<char>(v)); return *this; }
    // Low byte first, whatever the machine's own order: 0x10000000 goes out as 00 00 00 10.
    Payload& u32(uint32_t v) { for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); return *this; }
    Payload& u64(uint64_t v) { for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); return *this; }
    // Copies the bit pattern instead of converting the value, so 1.0 is written as
    // 0x3FF0000000000000.
    Payload& f64(double v) { uint64_t u; std::memcpy(&u, &v, 8); return u64(u); }
    // The byte count comes first and no terminator follows, so an empty text is four zero bytes.
    Payload& str(const std::string& s) { u32(static_cast<uint32_t>(s.size())); b += s; return *this; }
    // Room, counters, display, as sample() has none of the rest.
    Payload& head(const std::string& room = "R") { return str(room).f64(0).f64(0); }
    // Comes after the counts of scalar and array globals, which each case writes itself between
    // head() and this.
    Payload& display() { return u32(0).u32(0).f64(0); }
};

} // namespace

// Round trips -------------------------------------------------------------------

TEST_F(SaveFixture, EveryFieldOfEveryInstanceReadsBackBitForBit) {
    Snapshot s = sample(40);
    // Instance 3 is filled with seed 4, and 4 % 4 gives it no variables of its own, so these two
    // are all it has.
    s.instances[3].set_var("nan", std::numeric_limits<double>::quiet_NaN());  // the game's own numbers, kept as they are
    s.instances[3].set_var("inf", -std::numeric_limits<double>::infinity());
    std::string bytes = encode_snapshot(reg, s);
    Snapshot back = decoded(bytes);
    // Compared as text because a NaN never equals itself; the dump prints the bits of each double
    // instead.
    EXPECT_EQ(dump(reg, back), dump(reg, s));
    EXPECT_EQ(back.globals, s.globals);
    // -0.0 == 0.0, so the comparison of globals above would pass even if the sign were lost.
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
    // Seeds 1 to 8 taken modulo the four types use each type twice, so the save depends on all of
    // them, object257 included.
    std::string bytes = encode_snapshot(reg, sample(8));

    // A later build whose tables are in another order, with more in them.
    Registry other;
    // NORMAL is defined first in the fixture's registry and last in this one, so an id copied
    // straight from the file would name the wrong type.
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
    // The filler works from the seed alone, so a second call gives the same state that was encoded
    // above.
    Snapshot s = sample(8);
    for (size_t i = 0; i < s.instances.size(); ++i) {
        EXPECT_EQ(other.name(back.instances[i].type()), reg.name(s.instances[i].type()));
        SpriteId a = s.instances[i].sprite(), b = back.instances[i].sprite();
        // Having no sprite must survive as well. The check below then keeps kNoSprite from being
        // looked up as if it were an entry.
        EXPECT_EQ(a == kNoSprite, b == kNoSprite);
        if (a != kNoSprite && b != kNoSprite) {
            EXPECT_EQ(other.sprite(b).name, reg.sprite(a).name);
        }
    }

    // A build that lost a type or a sprite refuses the save and says which.
    Registry fewer_types;
    for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO"}) fewer_types.define(n);
    // All the sprites are here, so the missing type is what the refusal has to name; the next
    // registry turns this round.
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
    // The registry has four types, so 99 names none of them. It goes in the middle instance to
    // show that the ones after it close up: saved instance 2 reads back as instance 1.
    InstanceAccess::type(s.instances[1]) = 99;
    s.instances[2].set_sprite(42);
    // The sprite is past the end of the table and the mask is below its start, and neither is
    // kNoSprite, so both sides of the range check are used.
    InstanceAccess::mask(s.instances[2]) = -7;
    Snapshot back = decoded(encode_snapshot(reg, s));
    ASSERT_EQ(back.instances.size(), 2u);
    EXPECT_EQ(back.instances[0].x(), s.instances[0].x());
    EXPECT_EQ(back.instances[1].x(), s.instances[2].x());
    EXPECT_EQ(back.instances[1].sprite(), kNoSprite);
    EXPECT_EQ(back.instances[1].mask(), kNoSprite);
}

// Damage ------------------------------------------------------------------------

TEST_F(SaveFixture, EveryTruncationIsRefused) {
    std::string bytes = encode_snapshot(reg, sample(6));
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        // rejected() also checks that a reason is given and that the snapshot passed in keeps its
        // old room name.
        rejected(bytes.substr(0, n));
    }
}

TEST_F(SaveFixture, EveryChangedByteIsRefused) {
    std::string bytes = encode_snapshot(reg, sample(6));
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The lowest bit, the highest bit, and all eight at once.
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::string bad = bytes;
            bad[i] = static_cast<char>(bad[i] ^ flip);
            SCOPED_TRACE(testing::Message() << "byte " << i << " ^ " << int(flip));
            std::string err = rejected(bad);
            // Bytes 0 to 7 are the magic number and 8 to 11 the version. For the rest of the
            // header no particular reason is demanded, since a changed length and a changed
            // checksum can be noticed in different ways.
            if (i < 8) {
                EXPECT_NE(err.find("not a save file"), std::string::npos) << err;
            } else if (i < 12) {
                EXPECT_NE(err.find("format version"), std::string::npos) << err;
            } else if (i >= kSaveHeaderSize) {
                // The whole message is compared: the checksum has to be tested before the payload
                // is parsed, or a damaged field would be reported in its place.
                EXPECT_EQ(err, "checksum mismatch");
            }
        }
    }
}

TEST_F(SaveFixture, ForeignAndOddFilesAreRefusedWithAReason) {
    std::string good = encode_snapshot(reg, sample(2));
    std::string newer = good;
    // Byte 8 is the low byte of the version, so the number read is 2.
    newer[8] = 2;
    // The expected text is a part of the reason, not all of it. The png bytes are given with their
    // length, 16, because they contain zeros that would end a plain C string early.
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
        // A plain function pointer takes only lambdas that capture nothing, which is why they ask
        // numeric_limits again instead of using nan and inf from above.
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
             // -1 is an alarm that is off, so alarm 4 at -9 is the one bad value.
             a.fill(-1);
             a[4] = -9;
             // InstanceAccess::fields calls one method for each kind of field, so the visitor
             // needs them all; the empty ones leave their fields as they were, and so does the
             // unnamed mask.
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
        // The encoder writes the bad value as it stands, under a correct checksum, so it is the
        // reader's range checks that must refuse it.
        std::string err = rejected(encode_snapshot(reg, s));
        // rfind from position 0 asks whether the reason starts with the text; what follows, such
        // as the allowed range, is left open.
        EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
    }
    Snapshot s = sample(1);
    s.score = nan;
    EXPECT_EQ(rejected(encode_snapshot(reg, s)), "the score is nan");
    s = sample(1);
    s.view_angle = -inf;
    EXPECT_EQ(rejected(encode_snapshot(reg, s)), "the view angle is -inf");
    s = sample(1);
    // One more than 0xFFFFFF, the largest colour of three bytes.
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
    // Cases with an empty expected text must be read; the others must be refused with a reason
    // containing it.
    std::vector<Case> cases;
    cases.push_back({"minimal is fine", Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(0).b, ""});
    cases.push_back({"empty room name", Payload().head("").u32(0).u32(0).display().u32(0).u32(0).u32(0).b, "room name is empty"});
    cases.push_back({"room name overruns", Payload().u32(1000).b + "R", "a text of 1000 bytes runs past the end"});
    cases.push_back({"huge scalar count", Payload().head().u32(0xFFFFFFFF).b, "cannot fit"});
    // An array entry takes 16 bytes, an index and a value, so 0x10000000 of them need 2^32 bytes:
    // a size worked out in 32 bits would wrap to 0 and seem to fit.
    cases.push_back({"huge array length", Payload().head().u32(0).u32(1).str("niveles").u32(0x10000000).b, "cannot fit"});
    cases.push_back({"huge instance count",
                     Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(1u << 30).b, "cannot fit"});
    cases.push_back({"globals out of order",
                     Payload().head().u32(2).str("b").f64(1).str("a").f64(2).b, "out of order"});
    // A repeated name counts as out of order, so each name must be strictly greater than the one
    // before.
    cases.push_back({"global repeated", Payload().head().u32(2).str("a").f64(1).str("a").f64(2).b, "out of order"});
    cases.push_back({"array index repeated",
                     Payload().head().u32(0).u32(1).str("n").u32(2).u64(1).f64(0).u64(1).f64(0).b, "out of order"});
    cases.push_back({"unknown type name", Payload().head().u32(0).u32(0).display().u32(1).str("OVNI").b,
                     "object type 'OVNI'"});
    cases.push_back({"unknown sprite name", Payload().head().u32(0).u32(0).display().u32(0).u32(1).str("ghost").b,
                     "sprite 'ghost'"});
    // The frame's length and checksum cover the extra byte, so it can be noticed only by comparing
    // where parsing stopped with the payload's end.
    cases.push_back({"stray bytes", Payload().head().u32(0).u32(0).display().u32(0).u32(0).u32(0).u8(0).b,
                     "1 stray bytes"});
    {
        Payload p;
        p.head().u32(0).u32(0).display().u32(1).str("NORMAL").u32(0).u32(1).u32(3);  // type entry 3 of 1
        // An instance without variables takes 203 bytes after its type. The 300 zeros cover that,
        // so the bad index is met before the data can run out.
        p.b += std::string(300, '\0');
        cases.push_back({"type index out of the table", p.b, "instance 0: type refers to entry 3 of 1"});
    }
    // One instance, its fields given one by one up to the alarms.
    auto upto_alarms = [&](int sprite_entry, uint8_t visible) {
        Payload p;
        p.head().u32(0).u32(0).display();
        inst_head(p);
        for (int k = 0; k < 10; ++k) p.f64(0);
        // -1 becomes 0xFFFFFFFF, which the file uses for no sprite; the second value does the same
        // for the mask.
        p.u32(static_cast<uint32_t>(sprite_entry)).u32(0xFFFFFFFF);
        for (int k = 0; k < 5; ++k) p.f64(k == 2 || k == 3 ? 1 : 0);
        p.u32(0xFFFFFF).f64(1).u8(visible).u8(0).u32(0);
        return p;
    };
    // The payload is taken by value, so the caller's copy is not extended. The first alarm gets
    // the given value, the others are off, and the last four bytes are a variable count of 0.
    auto alarms = [](Payload p, uint8_t count, int32_t first, uint32_t mask) {
        p.u8(count);
        for (int k = 0; k < count; ++k) p.u32(static_cast<uint32_t>(k == 0 ? first : -1));
        p.u32(mask).u32(0);
        return p.b;
    };
    cases.push_back({"a whole instance is fine", alarms(upto_alarms(-1, 1), 12, 5, 1), ""});
    cases.push_back({"sprite index out of the table", alarms(upto_alarms(0, 1), 12, 5, 1), "sprite refers to entry 0 of 0"});
    cases.push_back({"flag neither 0 nor 1", alarms(upto_alarms(-1, 2), 12, 5, 1), "visible is 2"});
    // The four extra zeros make up for the missing alarm, so the payload is as long as a good one
    // and the count itself must be what is refused.
    cases.push_back({"eleven alarms", alarms(upto_alarms(-1, 1), 11, 5, 1) + std::string(4, '\0'), "has 11 alarms"});
    cases.push_back({"thirteen alarms", alarms(upto_alarms(-1, 1), 13, 5, 1), "has 13 alarms"});
    cases.push_back({"alarm far below off", alarms(upto_alarms(-1, 1), 12, INT32_MIN, 1), "alarm 0 is -2147483648"});
    // Twelve alarms use bits 0 to 11 of the mask, so bit 12 is the first without an alarm.
    cases.push_back({"alarm bit past the last alarm", alarms(upto_alarms(-1, 1), 12, 5, 1u << 12), "does not have"});
    {
        std::string b = alarms(upto_alarms(-1, 1), 12, 5, 1);
        // Drops the variable count of 0 that alarms() wrote last, so that a count of 2 and its
        // names can take its place.
        b.resize(b.size() - 4);
        b += Payload().u32(2).str("b").f64(0).str("a").f64(0).b;
        cases.push_back({"variables out of order", b, "out of order"});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each payload a valid header and checksum; without them the reader would stop
        // before reaching the fault.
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
