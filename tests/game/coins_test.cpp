// Coins: the counter, the coin buttons with their advert requests, the coin
// effects, and the advert object that readies the service.
#include "objects/flow/settings_values.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::place;

std::string room(const std::string& body) { return test::room("COINS", body); }

using test::click;

const std::string kCoinSound = R"({"sound":"play","name":"MONEDA_PACMAN","loop":false})";
const std::string kInit = R"({"advert":"init"})";
const std::string kLoad = R"({"advert":"load"})";
const std::string kShow = R"({"advert":"show"})";

// The frame's events that a coin button makes, in order.
std::vector<std::string> coin_events(const std::vector<std::string>& ev) {
    std::vector<std::string> out;
    for (const std::string& e : ev)
        if (e == kCoinSound || e.find("advert") != std::string::npos) out.push_back(e);
    return out;
}

std::vector<const eng::DrawItem*> texts(eng::World& w) {
    std::vector<const eng::DrawItem*> out;
    for (const eng::DrawItem& d : w.draw_list())
        if (d.kind == eng::DrawItem::Text) out.push_back(&d);
    return out;
}

} // namespace

TEST(CoinCounter, DrawsTheBareCountInGreenAtItsPlace) {
    test::Sim sim(room(place("info_de_monedas", 40, 30)));
    sim.w->drawing = true;
    struct Row { double score; const char* shown; };
    for (Row r : {Row{0, "0"}, Row{27, "27"}, Row{1001, "1001"}}) {
        sim.w->score = r.score;
        sim.frame();
        auto t = texts(*sim.w);
        ASSERT_EQ(t.size(), 1u) << "only the number, no caption";
        EXPECT_EQ(t[0]->text, r.shown);
        EXPECT_EQ(t[0]->colour, 65280);
        EXPECT_EQ(t[0]->align, -1);
        EXPECT_DOUBLE_EQ(t[0]->x, 40);
        EXPECT_DOUBLE_EQ(t[0]->y, 30);
    }
    // The number is all it draws: no coin picture under it.
    for (const eng::DrawItem& d : sim.w->draw_list()) EXPECT_EQ(d.kind, eng::DrawItem::Text);
}

TEST(CoinCounter, GameStartSetsCoinsAndDeathsToZero) {
    test::Sim sim(room(place("info_de_monedas", 40, 30)));
    EXPECT_EQ(sim.w->score, 0);
    sim.w->score = 33;
    sim.w->lives = 9;
    sim.frame();
    EXPECT_EQ(sim.w->score, 33) << "only at game start";
    sim.w->game_restart();
    sim.frame();
    EXPECT_EQ(sim.w->score, 0);
    EXPECT_EQ(sim.w->lives, 0);
}

TEST(FinalCoin, EachButtonPaysItsValueThenShowsAnAdvertAndGoes) {
    struct Row { const char* type; double value; const char* effect; };
    const Row rows[] = {
        {"MONEDA_FINAL_X1", 1, "ANIMACION_X1"},   {"MONEDA_FINAL_NIVEL", 2, "ANIMACION_X2"},
        {"MONEDA_FINAL_X5", 5, "ANIMACION_X5"},   {"MONEDA_FINAL_X10", 10, "ANIMACION_X10"},
        {"MONEDA_FINAL_X15", 15, "ANIMACION_X15"}, {"MONEDA_FINAL_X20", 20, "ANIMACION_X20"},
        {"MONEDA_FINAL_X30", 30, "ANIMACION_X30"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        test::Sim sim(room(place(r.type, 400, 300) + place("info_de_monedas", 40, 30)));
        sim.w->score = 3;
        sim.w->drawing = true;
        const auto ev = click(sim, 450, 350);
        EXPECT_EQ(coin_events(ev), (std::vector<std::string>{kCoinSound, kInit, kShow}));
        EXPECT_EQ(sim.w->score, 3 + r.value);
        EXPECT_EQ(sim.count(r.type), 0);
        EXPECT_EQ(sim.svc.adverts_shown, 1);
        EXPECT_EQ(sim.svc.advert_unit, game::settings::kAdvertUnit);
        eng::Instance* fx = sim.one(r.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_DOUBLE_EQ(fx->x(), 400);
        EXPECT_DOUBLE_EQ(fx->y(), 300);
        EXPECT_DOUBLE_EQ(fx->speed(), 0);
        // The counter on the same screen already shows the new count.
        auto t = texts(*sim.w);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, std::to_string(static_cast<int>(3 + r.value)));
        // Gone: a second click there pays nothing.
        click(sim, 450, 350);
        EXPECT_EQ(sim.w->score, 3 + r.value);
        EXPECT_EQ(sim.svc.adverts_shown, 1);
    }
}

TEST(FinalCoin, ActsOnTheReleaseOverItWhereverThePressBegan) {
    test::Sim sim(room(place("MONEDA_FINAL_X5", 400, 300)));
    // Pressed on it, released away: nothing.
    sim.point(450, 350);
    sim.press(eng::Button::Left);
    sim.frame();
    EXPECT_EQ(sim.w->score, 0) << "the press alone does nothing";
    sim.point(900, 600);
    sim.release(eng::Button::Left);
    sim.frame();
    EXPECT_EQ(sim.w->score, 0);
    EXPECT_EQ(sim.count("MONEDA_FINAL_X5"), 1);
    // Pressed away, released on it: it pays.
    sim.press(eng::Button::Left);
    sim.frame();
    sim.point(450, 350);
    sim.release(eng::Button::Left);
    sim.frame();
    EXPECT_EQ(sim.w->score, 5);
}

TEST(FreeCoin, PaysTwoTurnsSpentAndLoadsAfterThirtyShowsAfterSixty) {
    test::Sim sim(room(place("MONEDA_GRATIS_DE_JUEGO", 400, 300)));
    sim.w->score = 4;
    const auto ev = click(sim, 450, 350);
    EXPECT_EQ(coin_events(ev), (std::vector<std::string>{kCoinSound, kInit}));
    EXPECT_EQ(sim.svc.advert_unit, game::settings::kAdvertUnit);
    EXPECT_EQ(sim.w->score, 6);
    EXPECT_EQ(sim.count("MONEDA_GRATIS_DE_JUEGO"), 0);
    eng::Instance* spent = sim.one("MONEDA_GRATIS_USADA");
    ASSERT_NE(spent, nullptr);
    EXPECT_DOUBLE_EQ(spent->x(), 400);
    EXPECT_DOUBLE_EQ(spent->y(), 300);
    EXPECT_EQ(spent->alarm(0), 30);
    eng::Instance* fx = sim.one("ANIMACION_X2");
    ASSERT_NE(fx, nullptr);
    EXPECT_DOUBLE_EQ(fx->x(), 400);
    EXPECT_DOUBLE_EQ(fx->y(), 300);

    // Frames after the click: the load in the 30th, the show in the 60th.
    int load_at = -1, show_at = -1;
    for (int f = 1; f <= 90; ++f) {
        const auto& e = sim.frame();
        if (std::count(e.begin(), e.end(), kLoad)) load_at = load_at < 0 ? f : -2;
        if (std::count(e.begin(), e.end(), kShow)) show_at = show_at < 0 ? f : -2;
    }
    EXPECT_EQ(load_at, 30);
    EXPECT_EQ(show_at, 60);
    EXPECT_EQ(sim.svc.adverts_loaded, 1);
    EXPECT_EQ(sim.svc.adverts_shown, 1);

    // Spent: it answers no further click.
    click(sim, 450, 350);
    EXPECT_EQ(sim.w->score, 6);
}

TEST(RestartingCoin, PaysTwoAsksForAnAdvertAndRestartsEveryClick) {
    test::Sim sim(room(place("object390", 400, 300) + place("O_PISO_01", 0, 576)));
    sim.w->score = 5;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const eng::Id before = sim.w->instances_of(game::T("object390")).at(0);
        const auto ev = click(sim, 450, 350);
        // The show is asked for in the click's handler, before the restart.
        EXPECT_EQ(coin_events(ev), (std::vector<std::string>{kCoinSound, kInit, kShow}));
        EXPECT_EQ(sim.w->score, 5 + 2 * n) << "the coins carry over the restart";
        EXPECT_EQ(sim.svc.adverts_shown, n);
        // Restarted: a fresh button where the room places it, the effect gone
        // with the old room, the floor back at its start.
        eng::Instance* b = sim.one("object390");
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->id(), before);
        EXPECT_DOUBLE_EQ(b->x(), 400);
        EXPECT_EQ(sim.count("ANIMACION_X2"), 0);
        EXPECT_DOUBLE_EQ(sim.one("O_PISO_01")->x(), 0);
    }
}

TEST(CoinEffects, StandStillThenRemoveThemselvesAtTheEndOfTheirAnimation) {
    for (const char* fx : {"ANIMACION_X1", "ANIMACION_X2", "ANIMACION_X5", "ANIMACION_X10", "ANIMACION_X15",
                           "ANIMACION_X20", "ANIMACION_X30"}) {
        SCOPED_TRACE(fx);
        test::Sim sim(room(""));
        sim.w->create(game::T(fx), 100, 200);
        const eng::SpriteDef& s = sim.w->registry().sprite(sim.one(fx)->sprite());
        ASSERT_GT(s.frames, 1);
        sim.frames(s.frames - 1);
        ASSERT_EQ(sim.count(fx), 1);
        EXPECT_DOUBLE_EQ(sim.one(fx)->x(), 100);
        EXPECT_DOUBLE_EQ(sim.one(fx)->y(), 200);
        sim.frame();
        EXPECT_EQ(sim.count(fx), 0);
    }
}

// The advert object readies the service before every load or show that its
// children ask for, with the one unit from the settings.
TEST(AdvertObject, ThePlacedNormalCubeReadiesTheServiceThenAsksForALoad) {
    test::Sim sim(room(place("O_PISO_01", 320, 576) + place("NORMAL", 320, 516)));
    const auto& ev = sim.w->frame_events();
    std::vector<std::string> adverts;
    for (const std::string& e : ev)
        if (e.find("advert") != std::string::npos) adverts.push_back(e);
    EXPECT_EQ(adverts, (std::vector<std::string>{kInit, kLoad}));
    EXPECT_EQ(sim.svc.advert_unit, game::settings::kAdvertUnit);
}
