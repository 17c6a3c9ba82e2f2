// What the tests of the save format and of the disk store share: every field
// of a state as text, bit for bit, so two states compare equal exactly when
// they would save the same; states whose every field has a value of its own;
// and a registry to read them against.
#pragma once

#include "platform/core/instance_access.h"
#include "platform/core/save_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace savetest {

using namespace eng;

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

inline std::string dump(const Registry& reg, const Snapshot& s) {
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

// A registry of a few types and sprites, sample states that use every field,
// and reading bytes that must be taken or must be refused.
struct SaveFixture : ::testing::Test {
    Registry reg;

    void SetUp() override {
        for (const char* n : {"NORMAL", "O_PISO_01", "NIVEL_COMPLETO", "object257"}) reg.define(n);
        for (const char* n : {"NORMAL", "O_PISO_01", "spike"}) {
            SpriteDef d;
            d.name = n;
            d.width = d.height = 64;
            d.mask_right = d.mask_bottom = 64;
            reg.add_sprite(d);
        }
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
};

} // namespace savetest
