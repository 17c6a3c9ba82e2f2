// The look table and the painted art: every sprite of the game gets a look,
// the forms are told apart, hazards are red and white, orbs are rings.
#include "objects/game.h"
#include "objects/level/portals.h"
#include "objects/levels.h"
#include "objects/player/teleport.h"
#include "platform/art/art.h"
#include "platform/art/looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using gfx::Art;

TEST(Looks, NamePatterns) {
    struct Case { const char* pattern; const char* name; bool match; };
    for (Case c : {Case{"O_PON_*", "O_PON_ARRIBA", true}, Case{"O_PON_*", "O_PISO_01", false},
                   Case{"NIVEL??_P", "NIVEL03_P", true}, Case{"NIVEL??_P", "NIVEL_03_P", false},
                   Case{"*TRAIL*", "SHIP_TRAIL", true}, Case{"*", "", true}, Case{"a*b*c", "axxbyyc", true},
                   Case{"a*b*c", "axxbyy", false}, Case{"NIVEL_*_TERMINADO", "NIVEL_10_TERMINADO", true}})
        EXPECT_EQ(gfx::glob_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    EXPECT_EQ(gfx::expand_label("LEVEL #", "NIVEL_05_TL"), "LEVEL 5");
    EXPECT_EQ(gfx::expand_label("#", "NIVEL10_NO_LISTO"), "10");
}

TEST(Looks, FamiliesFallBackByName) {
    EXPECT_EQ(gfx::look_for("O_PON_SOMETHING_NEW").art, Art::Block);
    EXPECT_EQ(gfx::look_for("O_PICO_99").art, Art::Spike);
    EXPECT_EQ(gfx::look_for("VEL_X9").art, Art::SpeedPortal);
    EXPECT_EQ(gfx::look_for("CANCION_04").art, Art::None);
    EXPECT_EQ(gfx::look_for("MONEDA_FINAL_INIVISBLE").art, Art::None);
    EXPECT_EQ(gfx::look_for("something_unheard_of").art, Art::Crate);
}

// A level's tiles, buttons, ribbons and end column wear the looks made from
// its row, whatever their names.
TEST(Looks, EveryLevelsPiecesComeFromItsRow) {
    for (const game::Level& l : game::kLevels) {
        SCOPED_TRACE(l.rooms.level);
        for (const char* n : {l.tiles.done, l.tiles.enter, l.tiles.click, l.tiles.practice, l.tiles.video,
                              l.tiles.difficulty, l.end.back, l.end.banner, l.end.object})
            EXPECT_TRUE(gfx::has_exact_look(n)) << n;
        EXPECT_EQ(gfx::look_for(l.tiles.practice).art, Art::Tile);
        EXPECT_EQ(gfx::look_for(l.tiles.video).art, Art::Button);
        EXPECT_EQ(gfx::look_for(l.end.back).art, Art::Button);
        EXPECT_EQ(gfx::look_for(l.end.object).art, Art::Checkpoint);
    }
}

// The 22 player forms, the hang states, the eyes and the teleport twin:
// each must be told from the others at a glance (its recipe or colour).
TEST(Looks, PlayerFormsAreAllDifferent) {
    const char* forms[] = {"NORMAL", "ANTI_NORMAL", "ROBOT_VERSION_3", "object289", "object48", "object300", "object290",
                           "nave_locasss", "S_PLAYER_06", "sprite218", "sprite119", "sprite263", "object298", "object299",
                           "GRAVITY_READY_1", "GRAVITY_READY_2", "object295", "object292", "object148", "object294",
                           "object297", "object296", "PERSONAJE_NEW", "ANTIPEROSNAJE_NEW", "MINI_NORMAL__NEW",
                           "MINI_ANTI_NORMAL_NEW", "eyes_00", "TELEP"};
    std::set<std::tuple<int, uint32_t, uint32_t, int>> seen;
    for (const char* f : forms) {
        ASSERT_TRUE(gfx::has_exact_look(f)) << f;
        const gfx::Look& l = gfx::look_for(f);
        EXPECT_TRUE(seen.insert({int(l.art), l.c1, l.c2, l.p}).second) << f << " looks like another form";
    }
}

// Every sprite the game's sheets name paints something (unless it is a
// helper that is never seen), and none is left to the neutral fallback.
TEST(Looks, EverySpriteOfTheGameHasALook) {
    const eng::Registry& reg = game::registry();
    ASSERT_GT(reg.sprite_count(), 0);
    std::string crates;
    for (int s = 0; s < reg.sprite_count(); ++s) {
        const eng::SpriteDef& d = reg.sprite(s);
        const gfx::Look& l = gfx::look_for(d.name);
        if (l.art == Art::Crate) crates += " " + d.name;
        if (l.art == Art::None || l.art == Art::Crate) continue;
        gfx::Canvas c = gfx::paint_look(l, d.name, std::min(d.width, 256), std::min(d.height, 256), 0, d.frames, nullptr);
        float ink = 0;
        for (const gfx::Rgba& p : c.raw()) ink += p.a;
        EXPECT_GT(ink, 4.0f) << d.name << " paints nothing";
    }
    EXPECT_TRUE(crates.empty()) << "sprites with no look of their own:" << crates;
}

struct Ink {
    float red = 0, white = 0, total = 0;
};
Ink ink(const gfx::Canvas& c) {
    Ink k;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            gfx::Rgba p = c.pixel(x, y);
            if (p.a < 0.5f) continue;
            k.total += 1;
            if (p.r > 0.6f && p.g < 0.35f && p.b < 0.4f) k.red += 1;
            if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) k.white += 1;
        }
    return k;
}

// The body is red and sharp; the rim over it (a light line inside a dark
// one, the same under every theme) adds the white.
TEST(Art, SpikesAreSharpRedAndWhite) {
    for (const char* name : {"O_PICO_02", "O_PICO_05", "O_PICO_PEQUE", "PICO_TROLL"}) {
        gfx::Layers layers = gfx::paint_layers(gfx::look_for(name), name, 64, 64, 0, 1, nullptr);
        ASSERT_TRUE(layers.rim.has_value()) << name;
        const gfx::Canvas& c = layers.body;
        Ink k = ink(c);
        EXPECT_GT(k.red, k.total * 0.25f) << name;
        EXPECT_GT(ink(gfx::tinted(layers, 0xFFFFFF)).white, 20) << name;
        // Sharp: the tip row is far narrower than the base row.
        bool hanging = std::string(name) == "PICO_TROLL";
        auto width = [&](int y) {
            int n = 0;
            for (int x = 0; x < 64; ++x) n += c.pixel(x, y).a > 0.5f;
            return n;
        };
        int base = hanging ? width(2) : width(61);
        int near_tip = hanging ? width(50) : width(13);
        if (std::string(name) != "O_PICO_PEQUE") {
            EXPECT_LT(near_tip * 3, base) << name;
        }
    }
}

TEST(Art, OrbsAreRingsAndGroundIsSolid) {
    gfx::Canvas orb = gfx::paint_sprite("O_DOBLE_01", 64, 64, 0, 1, nullptr);
    EXPECT_GT(orb.pixel(32, 32 - 25).a, 0.9f);   // on the ring
    EXPECT_LT(orb.pixel(32 - 14, 32).a, 0.6f);   // between ring and centre: see-through
    gfx::Canvas block = gfx::paint_sprite("O_PON_CENTRO", 64, 64, 0, 1, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 63}, std::pair{32, 32}}) EXPECT_GT(block.pixel(x, y).a, 0.99f);
    gfx::Canvas none = gfx::paint_sprite("reinicio", 64, 720, 0, 1, nullptr);
    for (const gfx::Rgba& p : none.raw()) ASSERT_EQ(p.a, 0.0f);
}

// Every form-change portal and every teleport exit glows in the colour of
// the form it makes and shows that form in it (a portal's wave as it rises):
// what a gate promises is what it does.
TEST(Art, PortalsShowTheFormTheyMake) {
    std::vector<std::pair<const char*, const char*>> gates;  // (gate, the form it makes)
    for (const game::PortalRule& p : game::portal_rules()) gates.emplace_back(p.portal, p.target);
    for (const game::TeleportExit& e : game::teleport_exits()) gates.emplace_back(e.exit, e.becomes);
    ASSERT_GT(gates.size(), 3u);
    for (auto [name, target] : gates) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(gfx::has_exact_look(name));
        ASSERT_TRUE(gfx::has_exact_look(target)) << target;
        const gfx::Look& gate = gfx::look_for(name);
        const gfx::Look& form = gfx::look_for(target);
        EXPECT_EQ(gate.art, Art::Portal);
        EXPECT_EQ(gate.c1, form.c1);
        ASSERT_NE(gate.label, nullptr);
        const gfx::Look& shown = gfx::look_for(gate.label);
        EXPECT_EQ(shown.art, form.art) << gate.label;
        EXPECT_EQ(shown.c1, form.c1) << gate.label;
        EXPECT_EQ(shown.c2, form.c2) << gate.label;
    }
}

TEST(Art, TheNineBackgroundsDiffer) {
    std::vector<gfx::Rgba> means;
    for (int i = 0; i < gfx::kBackgroundCount; ++i) {
        gfx::Canvas c = gfx::paint_background(i, 160, 90, 0);
        gfx::Rgba m{0, 0, 0, 0};
        for (const gfx::Rgba& p : c.raw()) { m.r += p.r; m.g += p.g; m.b += p.b; m.a += p.a; }
        float n = float(c.raw().size());
        means.push_back({m.r / n, m.g / n, m.b / n, m.a / n});
        EXPECT_GT(m.a / n, 0.75f) << i;   // mostly covering, the colour showing through
    }
    for (int i = 0; i < gfx::kBackgroundCount; ++i)
        for (int j = i + 1; j < gfx::kBackgroundCount; ++j) {
            float d = std::fabs(means[i].r - means[j].r) + std::fabs(means[i].g - means[j].g) + std::fabs(means[i].b - means[j].b);
            EXPECT_GT(d, 0.02f) << i << " and " << j << " look alike";
        }
}

}  // namespace

namespace {

// The window paints a background a band of rows at a time, to save memory:
// every pixel must depend on its place only, so the bands make the image.
TEST(Backgrounds, PaintedInBandsTheyMakeTheSameImage) {
    const int w = 256, h = 200, top = 40, band = 64;
    for (int image = 0; image < gfx::kBackgroundCount; ++image) {
        const std::vector<uint32_t> whole = gfx::paint_background(image, w, h, top).argb();
        for (int y = 0; y < h; y += band) {
            const int bh = std::min(band, h - y);
            const std::vector<uint32_t> part = gfx::paint_background(image, w, bh, top - y).argb();
            ASSERT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + long(y) * w))
                << "image " << image << ", rows from " << y;
        }
    }
}

// The ground fill is a stack of pieces: where a piece meets the one above
// it (the surface piece or another fill piece) the two tones match, so no
// line shows at the joins.
TEST(Art, GroundPiecesJoinWithoutASeam) {
    auto paint = [](const char* name) { return gfx::paint_look(gfx::look_for(name), name, 64, 64, 0, 1, nullptr); };
    auto close = [](gfx::Rgba a, gfx::Rgba b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    const gfx::Canvas surface = paint("O_PON_ARRIBA"), fill = paint("O_PON_CENTRO"), bottom = paint("O_PON_ABAJO");
    for (int x : {2, 32, 61}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(close(surface.pixel(x, 63), fill.pixel(x, 0))) << "the surface over the fill";
        EXPECT_TRUE(close(fill.pixel(x, 63), fill.pixel(x, 0))) << "fill over fill";
        EXPECT_TRUE(close(fill.pixel(x, 63), bottom.pixel(x, 0))) << "the fill over its bottom row";
    }
    EXPECT_GT(surface.pixel(32, 12).r, fill.pixel(32, 12).r) << "the surface still shades from light";
}

}  // namespace
