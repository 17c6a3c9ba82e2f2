// Moving between the screens outside the levels: the menu buttons, the back
// buttons of the end screen, the page arrows of the level-select pages, the
// link buttons, the contact message and the title animation of the final
// screen. Buttons act on a left-button release over them; their keys act on
// release, wherever the pointer is. Going somewhere is only a request: it
// happens after the handler, so a button that lights the screen flash lights
// it in the room it leaves.
#include "objects/common.h"
#include "objects/flow/screen_flash.h"
#include "objects/flow/settings_values.h"
#include "objects/levels.h"
#include "objects/slots.h"

#include <iterator>
#include <string>
#include <utility>

namespace game {
namespace {

using eng::Key;

constexpr eng::Ev kClick = eng::inst_released(eng::Button::Left);

// Drawn over the level on the end screen, with the banner.
constexpr int kEndScreenDepth = -1000;
// Pictures and panels sit under the buttons.
constexpr int kDecorDepth = 10;

struct Nav {
    const char* type;
    const char* room;
    bool has_key;
    Key key;          // released: the same as a click
    bool flash;       // lights the screen flash on the way out
    int depth;
};

// The level select opens on the first level's page.
constexpr const char* kFirstPage = kLevels[0].rooms.select_page;

constexpr Nav kNav[] = {
    {"OM_PLAY_INICIAL", kFirstPage, true, Key::Enter, false, 0},
    {"object365", kFirstPage, true, Key::Enter, false, 0},
    {"om_logros", room::kLinks, true, Key::Enter, false, 0},
    {"tutorial", room::kThanks, true, Key::Enter, false, 0},
    {"OM_INFO", room::kInfo, false, Key::Enter, false, 0},
    {"OM_CONFI", room::kSettings, false, Key::Enter, true, 0},
    {"object261", room::kMainMenu, true, Key::Backspace, true, 0},
    {"INFO_DESBLKOQEADA_XD", room::kFinale, false, Key::Enter, false, 0},
    // Back buttons: shown by a level end (or placed on the final screen);
    // each level's own, to its select page, follows from its row.
    {name::kBackToMenu, room::kMainMenu, false, Key::Enter, false, kEndScreenDepth},
};

constexpr Nav back_to_level(const Level& l) {
    return {l.end.back, l.rooms.select_page, false, Key::Enter, false, kEndScreenDepth};
}

struct NavRow {
    Nav nav;
    ScreenFlash flash;
};

void go(World& w, Id, Id, const NavRow& r) {
    if (r.nav.flash) light_screen_flash(w, r.flash);
    w.room_goto(r.nav.room);
}

// The quit button: what runs at game end stores the game.
void quit(World& w, Id, Id) { w.game_end(); }

// The play button of the first room also sets the unlock flags to their
// start values when the game starts; a stored game loaded at the end of the
// first frame brings back its own.
void reset_unlocks(World& w, Id, Id) {
    for (const Level& l : kLevels) {
        if (!l.locked()) continue;
        w.globals.set(global::kClickUnlocked, l.lock.flag, 0);
        w.globals.set(global::kUnlocked, l.lock.flag, 0);
    }
    // No level reads nivel[3], but a stored game carries it: it starts at 0 too.
    w.globals.set(global::kUnlocked, 3, 0);
}

// Link buttons: each opens one page; the addresses live with the settings.
struct Link {
    const char* type;
    const char* url;
};
constexpr Link kLinks[] = {
    {"OM_TWITER", settings::kMicroblogPage},
    {"OM_FACEBOOK", settings::kSocialPage},
    {"object307", settings::kVideoChannel},
    {"OM_MORE_GAMES", settings::kMoreGamesPage},
    {name::kCreditLink, settings::kCreditProfile},
};

void open_link(World& w, Id, Id, const Link& l) { w.open_url(l.url); }

// The contact message waits for the player to close it.
void contact(World& w, Id, Id) {
    w.message_box(std::string("PREGUNTAME LO QUE QUIERAS:") + "    " + settings::kContactNumber);
}

// Page arrows. The arrow and its animation are one instance that changes
// type back and forth; while it plays it answers neither click nor key, so
// the page turns once however often the player asks.
constexpr const char* kForward = "CAMBIO_DELANTE_02";
constexpr const char* kForwardTurning = "ANIMACION_RIGTH_XD";
constexpr const char* kBack = "INVENSIBAL_XV";
constexpr const char* kBackTurning = "ANIMACION_LEFT";

// Bound to the type it turns into.
struct ArrowPress {
    TypeId turning;
    ScreenFlash flash;
};

void arrow_pressed(World& w, Id self, Id, const ArrowPress& a) {
    w.change_type(self, a.turning);
    light_screen_flash(w, a.flash);
}

void forward_turned(World& w, Id self, Id, const TypeId& arrow) {
    w.change_type(self, arrow);
    w.room_next();
}

void back_turned(World& w, Id self, Id, const TypeId& arrow) {
    w.change_type(self, arrow);
    w.room_previous();
}

// The title animation of the final screen leads on to the first page.
void title_done(World& w, Id, Id) { w.room_goto(kFirstPage); }

} // namespace

GAME_FAMILY(menus) {
    const ScreenFlash flash = screen_flash(reg);
    auto define_nav = [&](const Nav& n) {
        reg.define(n.type).depth = n.depth;
        const TypeId t = reg.id(n.type);
        const eng::Handler go_there = eng::bind<&go>(reg.keep(NavRow{n, flash}));
        reg.on(t, kClick, go_there);
        if (n.has_key) reg.on(t, eng::key_released(n.key), go_there);
    };
    for (const Nav& n : kNav) define_nav(n);
    for (const Level& l : kLevels) define_nav(back_to_level(l));
    reg.on(reg.id("OM_PLAY_INICIAL"), eng::Ev::GameStart, &reset_unlocks);

    reg.define("OM_SALIR");
    reg.on(reg.id("OM_SALIR"), kClick, &quit);

    for (const Link& l : kLinks) {
        reg.define(l.type);
        reg.on(reg.id(l.type), kClick, eng::bind<&open_link>(l));
    }

    reg.define("object377");
    reg.on(reg.id("object377"), kClick, &contact);

    for (const char* n : {kForward, kForwardTurning, kBack, kBackTurning}) reg.define(n);
    const eng::Handler forward = eng::bind<&arrow_pressed>(reg.keep(ArrowPress{reg.id(kForwardTurning), flash}));
    const eng::Handler back = eng::bind<&arrow_pressed>(reg.keep(ArrowPress{reg.id(kBackTurning), flash}));
    reg.on(reg.id(kForward), kClick, forward);
    reg.on(reg.id(kForward), eng::key_released(Key::Right), forward);
    reg.on(reg.id(kForwardTurning), eng::Ev::AnimationEnd, eng::bind<&forward_turned>(reg.keep(reg.id(kForward))));
    reg.on(reg.id(kBack), kClick, back);
    reg.on(reg.id(kBack), eng::key_released(Key::Left), back);
    reg.on(reg.id(kBackTurning), eng::Ev::AnimationEnd, eng::bind<&back_turned>(reg.keep(reg.id(kBack))));

    reg.define("object313").depth = kDecorDepth;
    reg.on(reg.id("object313"), eng::Ev::AnimationEnd, &title_done);

    // Pictures of the menu screens: no behaviour, only their look.
    for (const char* n : {"TITULO_JUEGO", "TITULO_SELECCION", "ICONO_MONEDAS", "PANEL_INFO",
                          "PANEL_ENLACES", "PANEL_GRACIAS", "TITULO_FINAL"}) {
        reg.define(n).depth = kDecorDepth;
    }
    for (const Level& l : kLevels) reg.define(l.tiles.difficulty).depth = kDecorDepth;
}

} // namespace game
