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

constexpr Nav kNav[] = {
    {"OM_PLAY_INICIAL", "SELECCION_01", true, Key::Enter, false, 0},
    {"object365", "SELECCION_01", true, Key::Enter, false, 0},
    {"om_logros", "ENLACES_EXTERNOS", true, Key::Enter, false, 0},
    {"tutorial", "AGRADECIMIENTOS", true, Key::Enter, false, 0},
    {"OM_INFO", "INFO", false, Key::Enter, false, 0},
    {"OM_CONFI", "CONFIG", false, Key::Enter, true, 0},
    {"object261", "MENU_PRINCIPAL", true, Key::Backspace, true, 0},
    {"INFO_DESBLKOQEADA_XD", "NIVEL_FINAL_LISTO", false, Key::Enter, false, 0},
    // Back buttons: shown by a level end (or placed on the final screen).
    {name::kBackToMenu, "MENU_PRINCIPAL", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_1_VISIBLE", "SELECCION_01", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_2_VISIBLE", "SELECCION_02", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_3_VISIBLE", "SELECCION_03", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_4_VISIBLE", "SELECCION_04", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_5_VISIBLE", "SELECCION_05", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_6_VISIBLE", "SELECCION_06", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_7_VISIBLE", "SELECCION_07", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_8_VISIBLE", "SELECCION_08", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_9_VISIBLE", "SELECCION_09", false, Key::Enter, false, kEndScreenDepth},
    {"ATRAS_NIVEL_10_VISIBLE", "SELECCION_10", false, Key::Enter, false, kEndScreenDepth},
};

template <int K>
void go(World& w, Id, Id) {
    constexpr const Nav& n = kNav[K];
    if constexpr (n.flash) light_screen_flash(w);
    w.room_goto(n.room);
}

template <int K>
void define_nav(eng::Registry& reg) {
    constexpr const Nav& n = kNav[K];
    reg.define(n.type).depth = n.depth;
    const TypeId t = reg.id(n.type);
    reg.on(t, kClick, &go<K>);
    if constexpr (n.has_key) reg.on(t, eng::key_released(n.key), &go<K>);
}

template <int... K>
void define_navs(eng::Registry& reg, std::integer_sequence<int, K...>) {
    (define_nav<K>(reg), ...);
}

// The quit button: what runs at game end stores the game.
void quit(World& w, Id, Id) { w.game_end(); }

// The play button of the first room also sets the unlock flags to their
// start values when the game starts; a stored game loaded at the end of the
// first frame brings back its own.
void reset_unlocks(World& w, Id, Id) {
    w.globals.set("enivel", 1, 0);
    w.globals.set("nivel", 1, 0);
    w.globals.set("enivel", 2, 0);
    w.globals.set("nivel", 2, 0);
    w.globals.set("nivel", 3, 0);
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

template <int K>
void open_link(World& w, Id, Id) {
    w.open_url(kLinks[K].url);
}

template <int K>
void define_link(eng::Registry& reg) {
    reg.define(kLinks[K].type);
    reg.on(reg.id(kLinks[K].type), kClick, &open_link<K>);
}

template <int... K>
void define_links(eng::Registry& reg, std::integer_sequence<int, K...>) {
    (define_link<K>(reg), ...);
}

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

void forward_pressed(World& w, Id self, Id) {
    static const TypeId kTurning = T(kForwardTurning);
    w.change_type(self, kTurning);
    light_screen_flash(w);
}

void forward_turned(World& w, Id self, Id) {
    static const TypeId kArrow = T(kForward);
    w.change_type(self, kArrow);
    w.room_next();
}

void back_pressed(World& w, Id self, Id) {
    static const TypeId kTurning = T(kBackTurning);
    w.change_type(self, kTurning);
    light_screen_flash(w);
}

void back_turned(World& w, Id self, Id) {
    static const TypeId kArrow = T(kBack);
    w.change_type(self, kArrow);
    w.room_previous();
}

// The title animation of the final screen leads on to the first page.
void title_done(World& w, Id, Id) { w.room_goto("SELECCION_01"); }

} // namespace

GAME_FAMILY(menus) {
    define_navs(reg, std::make_integer_sequence<int, static_cast<int>(std::size(kNav))>{});
    reg.on(reg.id("OM_PLAY_INICIAL"), eng::Ev::GameStart, &reset_unlocks);

    reg.define("OM_SALIR");
    reg.on(reg.id("OM_SALIR"), kClick, &quit);

    define_links(reg, std::make_integer_sequence<int, static_cast<int>(std::size(kLinks))>{});

    reg.define("object377");
    reg.on(reg.id("object377"), kClick, &contact);

    for (const char* n : {kForward, kForwardTurning, kBack, kBackTurning}) reg.define(n);
    reg.on(reg.id(kForward), kClick, &forward_pressed);
    reg.on(reg.id(kForward), eng::key_released(Key::Right), &forward_pressed);
    reg.on(reg.id(kForwardTurning), eng::Ev::AnimationEnd, &forward_turned);
    reg.on(reg.id(kBack), kClick, &back_pressed);
    reg.on(reg.id(kBack), eng::key_released(Key::Left), &back_pressed);
    reg.on(reg.id(kBackTurning), eng::Ev::AnimationEnd, &back_turned);

    reg.define("object313").depth = kDecorDepth;
    reg.on(reg.id("object313"), eng::Ev::AnimationEnd, &title_done);

    // Pictures of the menu screens: no behaviour, only their look.
    for (const char* n : {"TITULO_JUEGO", "TITULO_SELECCION", "ICONO_MONEDAS", "PANEL_INFO",
                          "PANEL_ENLACES", "PANEL_GRACIAS", "TITULO_FINAL",
                          "DIFICULTAD_01", "DIFICULTAD_02", "DIFICULTAD_03", "DIFICULTAD_04",
                          "DIFICULTAD_05", "DIFICULTAD_06", "DIFICULTAD_07", "DIFICULTAD_08",
                          "DIFICULTAD_09", "DIFICULTAD_10"}) {
        reg.define(n).depth = kDecorDepth;
    }
}

} // namespace game
