// The settings screen: one panel whose picture the buttons set, two tabs
// (controls, credits), the screen-mode button that alternates between window
// and full screen, and a reset that leaves for the main menu.
//
// Showing a tab turns the other buttons into their settings states. The
// states still answer a click, each as the button it came from (a tab shows
// its page, the screen-mode state switches the mode and turns into the other
// screen-mode state), so no button on the screen ever goes dead; no state
// turns back into a button.
#include "objects/common.h"
#include "objects/levels.h"

namespace game {
namespace {

constexpr eng::Ev kClick = eng::inst_released(eng::Button::Left);

constexpr const char* kPanel = "object306";
constexpr const char* kControlsTab = "BOTON_DE_LOS_CONTRTOLES";
constexpr const char* kCreditsTab = "BOTOS_DE_LOS_CREDITOS";
constexpr const char* kWindowButton = "BOTON_PANTALLA_CHICA";        // sets the window
constexpr const char* kFullButton = "BOTONS_PANTALLA_COMPLETA";      // sets the full screen
constexpr const char* kReset = "reset_controles";
constexpr const char* kBaseControl = "boton_basis_control";
constexpr const char* kCreditLinkHidden = "object378";

// Settings states, what the buttons are turned into.
constexpr const char* kBaseControlSet = "CONTROL_BASE_FIJO";          // from boton_basis_control
constexpr const char* kFullSet = "PANTALLA_COMPLETA_FIJA";            // from the full-screen button
constexpr const char* kWindowSet = "PANTALLA_CHICA_FIJA";             // from the window button
constexpr const char* kControlsSet = "CONTROLES_FIJO";                // from the controls tab
constexpr const char* kCreditsSet = "CREDITOS_FIJO";                  // from the credits tab

// Panel pictures.
constexpr const char* kControlsPicture = "CC_CONTROLES";
constexpr const char* kCreditsPicture = "CC_CREDITOS";
constexpr const char* kWindowPicture = "FULL_SCREW_PAPU";    // after a switch to the window
constexpr const char* kFullPicture = "MEDIO_SCREN_XD";       // after a switch to the full screen

// Every instance of `from` becomes `to`, in place.
void turn_all(World& w, TypeId from, TypeId to) {
    for (Id id : w.instances_of(from)) w.change_type(id, to);
}

// The screen's types, looked up once.
struct Types {
    TypeId panel, controls, credits, window, full, base, link_hidden, link;
    TypeId base_set, full_set, window_set, controls_set, credits_set;
};

void set_picture(World& w, const Types& t, const char* sprite) {
    const eng::SpriteId s = w.registry().find_sprite(sprite);
    w.for_each(t.panel, [&](eng::Instance& in) {
        in.set_sprite(s);
        in.set_image_index(0);
        in.set_image_speed(1);
    });
}

// The screen-mode button, whichever it is now, into its settings state.
void set_screen_mode_buttons(World& w, const Types& t) {
    turn_all(w, t.window, t.window_set);
    turn_all(w, t.full, t.full_set);
}

void show_controls(World& w, Id, Id, const Types& t) {
    set_picture(w, t, kControlsPicture);
    turn_all(w, t.credits, t.credits_set);
    set_screen_mode_buttons(w, t);
}

void show_credits(World& w, Id, Id, const Types& t) {
    set_picture(w, t, kCreditsPicture);
    turn_all(w, t.controls, t.controls_set);
    set_screen_mode_buttons(w, t);
    turn_all(w, t.link_hidden, t.link);
}

// Mode first, then the button turns into the other one, then the picture.
struct ScreenMode {
    const Types& types;
    bool full;
};

void switch_screen_mode(World& w, Id self, Id, const ScreenMode& m) {
    const Types& t = m.types;
    w.set_fullscreen(m.full);
    const bool is_state = w.at(self).type() == t.window_set || w.at(self).type() == t.full_set;
    if (is_state)
        w.change_type(self, m.full ? t.window_set : t.full_set);
    else
        w.change_type(self, m.full ? t.window : t.full);
    set_picture(w, t, m.full ? kFullPicture : kWindowPicture);
}

// A tab, whichever type it is now, looks chosen while the panel shows its
// page and not chosen otherwise.
struct Tab {
    const Types& types;
    eng::SpriteId page, chosen, idle;
};

void tab_draw(World& w, Id self, Id, const Tab& tab) {
    bool shown = false;
    w.for_each(tab.types.panel, [&](eng::Instance& in) { shown = shown || in.sprite() == tab.page; });
    const eng::Instance& in = w.at(self);
    w.draw_sprite(shown ? tab.chosen : tab.idle, 0, in.x(), in.y());
}

void reset_screen(World& w, Id, Id, const Types& t) {
    turn_all(w, t.base, t.base_set);
    turn_all(w, t.credits, t.credits_set);
    set_screen_mode_buttons(w, t);
    set_picture(w, t, kWindowPicture);
    w.room_goto(room::kMainMenu);
}

} // namespace

GAME_FAMILY(settings) {
    eng::TypeDef& panel = reg.define(kPanel);
    panel.sprite = reg.find_sprite(kControlsPicture);  // the screen opens on the controls
    panel.depth = 10;                                  // under the buttons

    const Types& t = reg.keep(Types{
        reg.id(kPanel), reg.id(kControlsTab), reg.id(kCreditsTab), reg.id(kWindowButton), reg.id(kFullButton),
        reg.id(kBaseControl), reg.id(kCreditLinkHidden), reg.id(name::kCreditLink), reg.id(kBaseControlSet),
        reg.id(kFullSet), reg.id(kWindowSet), reg.id(kControlsSet), reg.id(kCreditsSet)});
    const eng::Handler windowed = eng::bind<&switch_screen_mode>(reg.keep(ScreenMode{t, false}));
    const eng::Handler full = eng::bind<&switch_screen_mode>(reg.keep(ScreenMode{t, true}));

    const eng::Handler controls_draw = eng::bind<&tab_draw>(reg.keep(Tab{
        t, reg.find_sprite(kControlsPicture), reg.find_sprite(kControlsTab), reg.find_sprite(kControlsSet)}));
    const eng::Handler credits_draw = eng::bind<&tab_draw>(reg.keep(Tab{
        t, reg.find_sprite(kCreditsPicture), reg.find_sprite(kCreditsTab), reg.find_sprite(kCreditsSet)}));
    for (const char* name : {kControlsTab, kControlsSet}) {
        reg.define(name);
        reg.on(reg.id(name), kClick, eng::bind<&show_controls>(t));
        reg.on(reg.id(name), eng::Ev::Draw, controls_draw);
    }
    for (const char* name : {kCreditsTab, kCreditsSet}) {
        reg.define(name);
        reg.on(reg.id(name), kClick, eng::bind<&show_credits>(t));
        reg.on(reg.id(name), eng::Ev::Draw, credits_draw);
    }
    for (const char* name : {kWindowButton, kWindowSet}) {
        reg.define(name);
        reg.on(reg.id(name), kClick, windowed);
    }
    for (const char* name : {kFullButton, kFullSet}) {
        reg.define(name);
        reg.on(reg.id(name), kClick, full);
    }
    reg.define(kReset);
    reg.on(reg.id(kReset), kClick, eng::bind<&reset_screen>(t));

    reg.define(kBaseControl);
    reg.define(kBaseControlSet);
    reg.define(kCreditLinkHidden).visible = false;
}

} // namespace game
