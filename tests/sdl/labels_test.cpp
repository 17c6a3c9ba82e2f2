// Every button label of the game, measured in the game's font: it stays
// clear of its button's edge, it is not shrunk out of reading size, and a
// price never runs into its coin or into the label.
#include "tests/sdl/sdl_fixture.h"

#include "objects/game.h"
#include "platform/art/art.h"
#include "platform/art/looks.h"
#include "platform/headless/headless_services.h"

#include <SDL_ttf.h>

#include <string>

namespace {

bool empty(const gfx::Box& b) { return b.r <= b.l || b.b <= b.t; }
bool meet(const gfx::Box& a, const gfx::Box& b) {
    return !empty(a) && !empty(b) && a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}
// How far the ink keeps from the face's left and right edges.
float clearance(const gfx::Box& ink, const gfx::Box& face) { return std::min(ink.l - face.l, face.r - ink.r); }

constexpr float kClear = 10;         // pixels between the ink and the rim
// A label may shrink to fit, but not far below its neighbours' size, nor
// below what reads at a glance.
constexpr float kReadable = 0.65f;   // of the size the button asks for
constexpr int kSmallest = 16;

TEST(Labels, EveryButtonLabelFitsItsButton) {
    if (!sdltest::fonts().ok()) GTEST_SKIP() << "no font on this system";
    const eng::Registry& reg = game::registry();
    int checked = 0;
    std::string faults;
    for (int s = 0; s < reg.sprite_count(); ++s) {
        const eng::SpriteDef& d = reg.sprite(s);
        const gfx::Look& look = gfx::look_for(d.name);
        if (look.art != gfx::Art::Button || !look.label) continue;
        gfx::ButtonText t = gfx::button_text(look, d.name, d.width, d.height, &sdltest::fonts());
        ASSERT_FALSE(empty(t.label.box)) << d.name << ": no label drawn";
        ++checked;
        auto fault = [&](const std::string& what) { faults += "\n  " + d.name + " (\"" + t.label.text + "\"): " + what; };
        if (clearance(t.label.box, t.face) < kClear) fault("label touches the edge");
        if (float(t.label.px) < kReadable * float(t.wanted_px) || t.label.px < kSmallest)
            fault("label shrunk to " + std::to_string(t.label.px) + " of " + std::to_string(t.wanted_px) + " px");
        if (!t.price.text.empty()) {
            if (meet(t.coin, t.price.box)) fault("coin over the price");
            if (meet(t.coin, t.label.box) || meet(t.price.box, t.label.box)) fault("price over the label");
            if (clearance(t.price.box, t.face) < kClear) fault("price touches the edge");
        }
    }
    EXPECT_GT(checked, 30);
    EXPECT_TRUE(faults.empty()) << faults;
}

// The measure itself: a long label on a small button is caught.
TEST(Labels, ALongLabelOnASmallButtonIsShrunkOrTouches) {
    if (!sdltest::fonts().ok()) GTEST_SKIP() << "no font on this system";
    gfx::Look look{gfx::Art::Button, 0x4FB2FF, 0x1F5FD6, 0, 0, "A LABEL FAR TOO LONG", 1.0f};
    gfx::ButtonText t = gfx::button_text(look, "X", 160, 64, &sdltest::fonts());
    EXPECT_LT(float(t.label.px), kReadable * float(t.wanted_px));
    // A price gets its coin beside it, not on it.
    gfx::Look shop{gfx::Art::Button, 0x4FB2FF, 0x1F5FD6, 0, 0, "LEVEL 5  1001", 1.0f};
    gfx::ButtonText p = gfx::button_text(shop, "X", 256, 64, &sdltest::fonts());
    ASSERT_FALSE(empty(p.price.box));
    EXPECT_LE(p.coin.r, p.price.box.l);
}

// Every room's text (the coin counter) at its widest, measured in the
// game's font as the window draws it, keeps clear of every picture in the
// room: four digits come with the crown's price, five are allowed for.
TEST(Labels, EveryRoomsCounterAtItsWidestKeepsClearOfThePictures) {
    if (!sdltest::fonts().ok()) GTEST_SKIP() << "no font on this system";
    eng::HeadlessServices svc;
    auto w = game::make_world(svc);
    const eng::Registry& reg = w->registry();
    w->start(0);
    std::string faults;
    int counters = 0;
    for (int room = 0; room < int(w->rooms().size()); ++room) {
        w->room_goto(room);
        w->frame();
        w->score = 99999;
        w->frame();
        std::vector<gfx::Box> pictures;
        std::vector<std::pair<std::string, gfx::Box>> texts;
        for (const eng::DrawItem& it : w->draw_list()) {
            if (it.kind == eng::DrawItem::Text) {
                int tw = 0, th = 0;
                ASSERT_EQ(TTF_SizeUTF8(sdltest::fonts().font(it.size), it.text.c_str(), &tw, &th), 0);
                const float x = float(it.x) - (it.align == 0 ? tw * 0.5f : it.align > 0 ? float(tw) : 0.0f);
                texts.push_back({it.text, {x, float(it.y), x + float(tw) + 2, float(it.y) + float(th) + 2}});
                continue;
            }
            if (it.sprite < 0) continue;
            const eng::SpriteDef& d = reg.sprite(it.sprite);
            if (gfx::look_for(d.name).art == gfx::Art::None || it.alpha <= 0) continue;
            const float l = float(it.x - d.xorigin * it.xscale), t = float(it.y - d.yorigin * it.yscale);
            const float r = l + float(d.width * it.xscale), b = t + float(d.height * it.yscale);
            pictures.push_back({std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
        }
        for (const auto& [text, box] : texts) {
            ++counters;
            for (const gfx::Box& p : pictures)
                if (meet(box, p))
                    faults += "\n  " + w->room().name + ": \"" + text + "\" runs into a picture at " +
                              std::to_string(int(p.l)) + "," + std::to_string(int(p.t));
        }
    }
    EXPECT_GT(counters, 5);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
