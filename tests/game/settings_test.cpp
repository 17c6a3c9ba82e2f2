// The settings screen (tabs, screen mode, reset) and the settings table the
// game reads its advert unit, contact number and addresses from.
#include "objects/flow/settings_values.h"
#include "tests/game/harness.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Buttons in a column, the panel beside them.
struct Spot { const char* type; int x, y; };
// The y values of the first four column buttons are repeated in the row constants below, which the
// clicks and type checks use, so a button moved here needs its constant moved too.
const Spot kScreen[] = {
    {"object306", 300, 40},
    {"BOTON_DE_LOS_CONTRTOLES", 30, 60},
    {"BOTOS_DE_LOS_CREDITOS", 30, 160},
    {"BOTON_PANTALLA_CHICA", 30, 260},
    {"reset_controles", 30, 360},
    {"boton_basis_control", 30, 460},
    {"object378", 30, 600},
};

// Puts the screen together from kScreen, with screen_mode in place of the windowed button. The
// position stays the same, so kModeRow finds whichever mode button a test asked for.
std::string config_room(const char* screen_mode = "BOTON_PANTALLA_CHICA") {
    std::string body;
    for (const Spot& s : kScreen) {
        const std::string type = std::string(s.type) == "BOTON_PANTALLA_CHICA" ? screen_mode : s.type;
        body += test::place(type, s.x, s.y);
    }
    return test::room("CONFIG", body);
}
// The reset button leads to this room, so it is handed to each Sim along with the settings room;
// it needs no contents, as only its name is checked.
const std::string kMenu = test::room("MENU_PRINCIPAL", "");

// The middle of the button placed at row y of the column.
void click_row(test::Sim& sim, int y) { test::click(sim, 100, y + 40); }
constexpr int kControlsRow = 60, kCreditsRow = 160, kModeRow = 260, kResetRow = 360;

// Name of the sprite the panel shows now. A missing panel or one without a sprite gives an empty
// string, so the comparison in the test fails instead of the lookup.
std::string picture(test::Sim& sim) {
    eng::Instance* p = sim.one("object306");
    if (!p || p->sprite() < 0) return "";
    return sim.w->registry().sprite(p->sprite()).name;
}

// The type of the one instance standing at a row of the column.
std::string type_at_row(test::Sim& sim, int y) {
    // Returns on the first instance found at the point click_row aims at, so what is checked is
    // what a click there would meet. With nothing there the result is empty.
    for (eng::Id id : sim.w->at_point(100, y + 40))
        return sim.w->registry().name(sim.w->at(id).type());
    return "";
}

} // namespace

// No frame is run: the picture and the hidden link must be right as soon as the room has been
// created.
TEST(SettingsScreen, OpensOnTheControls) {
    test::Sim sim(config_room(), {kMenu});
    EXPECT_EQ(picture(sim), "CC_CONTROLES");
    EXPECT_FALSE(sim.one("object378")->visible());
}

// The clicked tab keeps its button type, while the other tab and the mode button change into their
// state types. The credits tab also replaces object378 with the link, so exactly one of those two
// exists in either row.
TEST(SettingsScreen, TheTabsSetThePictureAndTurnTheOtherButtonsIntoStates) {
    struct Row {
        int tab;
        const char* picture;
        const char* controls;
        const char* credits;
        const char* mode;
        bool link;
    };
    const Row rows[] = {
        {kControlsRow, "CC_CONTROLES", "BOTON_DE_LOS_CONTRTOLES", "CREDITOS_FIJO", "PANTALLA_CHICA_FIJA", false},
        {kCreditsRow, "CC_CREDITOS", "CONTROLES_FIJO", "BOTOS_DE_LOS_CREDITOS", "PANTALLA_CHICA_FIJA", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        test::Sim sim(config_room(), {kMenu});
        // The animation is stopped on purpose, so the later check for speed 1 proves that the tab
        // started it again and did not merely find it running.
        sim.one("object306")->set_image_index(0.5);
        sim.one("object306")->set_image_speed(0);
        click_row(sim, r.tab);
        EXPECT_EQ(picture(sim), r.picture);
        EXPECT_DOUBLE_EQ(sim.one("object306")->image_speed(), 1);
        EXPECT_EQ(type_at_row(sim, kControlsRow), r.controls);
        EXPECT_EQ(type_at_row(sim, kCreditsRow), r.credits);
        EXPECT_EQ(type_at_row(sim, kModeRow), r.mode);
        EXPECT_EQ(sim.count("VISIBLE_PARA_AXU_WE_XD"), r.link ? 1 : 0);
        EXPECT_EQ(sim.count("object378"), r.link ? 0 : 1);
        EXPECT_EQ(type_at_row(sim, 460), "boton_basis_control") << "only the reset changes it";
        EXPECT_EQ(sim.w->room().name, "CONFIG");
    }
}

// The two mode buttons have separate state types, so the state still tells which mode the button
// stands for.
TEST(SettingsScreen, TheFullScreenButtonInAStateToo) {
    test::Sim sim(config_room("BOTONS_PANTALLA_COMPLETA"), {kMenu});
    click_row(sim, kControlsRow);
    EXPECT_EQ(type_at_row(sim, kModeRow), "PANTALLA_COMPLETA_FIJA");
}

// The second click on credits must not create a second link, and going back to the controls must
// not remove the one there is.
TEST(SettingsScreen, TheCreditLinkOnceShownStays) {
    test::Sim sim(config_room(), {kMenu});
    click_row(sim, kCreditsRow);
    click_row(sim, kCreditsRow);
    EXPECT_EQ(sim.count("VISIBLE_PARA_AXU_WE_XD"), 1);
    click_row(sim, kControlsRow);  // the controls tab is a state now, and still shows them
    EXPECT_EQ(picture(sim), "CC_CONTROLES");
    EXPECT_EQ(sim.count("VISIBLE_PARA_AXU_WE_XD"), 1);
    EXPECT_EQ(type_at_row(sim, kCreditsRow), "CREDITOS_FIJO");
    click_row(sim, kCreditsRow);  // and so does the credits state
    EXPECT_EQ(picture(sim), "CC_CREDITOS");
}

TEST(SettingsScreen, TheScreenModeButtonSwitchesAndTurnsIntoTheOther) {
    struct Row {
        const char* button;
        // The display mode before the click, set apart from the button type, so that cases where
        // the two disagree or nothing has to change are covered as well.
        bool was_full;
        bool full;
        const char* becomes;
        const char* picture;
    };
    const Row rows[] = {
        // Already a window: set again, and the button still turns.
        {"BOTON_PANTALLA_CHICA", false, false, "BOTONS_PANTALLA_COMPLETA", "FULL_SCREW_PAPU"},
        {"BOTON_PANTALLA_CHICA", true, false, "BOTONS_PANTALLA_COMPLETA", "FULL_SCREW_PAPU"},
        {"BOTONS_PANTALLA_COMPLETA", false, true, "BOTON_PANTALLA_CHICA", "MEDIO_SCREN_XD"},
        {"BOTONS_PANTALLA_COMPLETA", true, true, "BOTON_PANTALLA_CHICA", "MEDIO_SCREN_XD"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button) + (r.was_full ? " from full screen" : " from a window"));
        test::Sim sim(config_room(r.button), {kMenu});
        sim.svc.set_fullscreen(r.was_full);
        // The click is spelt out here instead of using click_row, because the events of the
        // release frame are needed: the button acts on release, and its fullscreen event is looked
        // for there.
        sim.point(100, kModeRow + 40);
        sim.press(eng::Button::Left);
        sim.frame();
        sim.release(eng::Button::Left);
        const auto ev = sim.frame();
        EXPECT_EQ(sim.svc.fullscreen(), r.full);
        EXPECT_NE(std::find(ev.begin(), ev.end(), r.full ? R"({"fullscreen":true})" : R"({"fullscreen":false})"), ev.end());
        EXPECT_EQ(type_at_row(sim, kModeRow), r.becomes);
        EXPECT_EQ(picture(sim), r.picture);
        EXPECT_EQ(sim.count(r.button), 0);
    }
}

// Each click turns the button into the other one, so clicks on the same row alternate. The
// windowed button comes first, which makes the sequence false, true, false, true and leaves the
// windowed button in place after the fourth.
TEST(SettingsScreen, TheModeLastsUntilSwitchedAgainAndTheStatesSwitchToo) {
    test::Sim sim(config_room(), {kMenu});
    const bool expect[] = {false, true, false, true};
    for (bool full : expect) {
        click_row(sim, kModeRow);
        EXPECT_EQ(sim.svc.fullscreen(), full);
    }
    // In its settings state the button still switches, between the two states.
    click_row(sim, kControlsRow);
    ASSERT_EQ(type_at_row(sim, kModeRow), "PANTALLA_CHICA_FIJA");
    click_row(sim, kModeRow);
    EXPECT_FALSE(sim.svc.fullscreen());
    EXPECT_EQ(type_at_row(sim, kModeRow), "PANTALLA_COMPLETA_FIJA");
    EXPECT_EQ(picture(sim), "FULL_SCREW_PAPU");
    click_row(sim, kModeRow);
    EXPECT_TRUE(sim.svc.fullscreen());
    EXPECT_EQ(type_at_row(sim, kModeRow), "PANTALLA_CHICA_FIJA");
    EXPECT_EQ(picture(sim), "MEDIO_SCREN_XD");
}

TEST(SettingsScreen, ResetSetsTheStatesAndTheHintThenGoesToTheMainMenu) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        test::Sim sim(config_room(), {kMenu});
        sim.svc.set_fullscreen(full);
        // The click's handler by itself, to see the screen it leaves behind.
        const eng::Id reset = sim.w->instances_of(game::T("reset_controles")).at(0);
        // Runs the release handler straight from the type table, with no other instance. A real
        // click would go on to the menu, and the changed buttons could no longer be inspected.
        game::registry().def(game::T("reset_controles")).handler(eng::inst_released(eng::Button::Left))(*sim.w, reset, eng::kNoId);
        EXPECT_EQ(type_at_row(sim, 460), "CONTROL_BASE_FIJO");
        EXPECT_EQ(type_at_row(sim, kCreditsRow), "CREDITOS_FIJO");
        // The windowed state is expected for both values of full, since it follows from the button
        // placed in the room and not from the display mode in force.
        EXPECT_EQ(type_at_row(sim, kModeRow), "PANTALLA_CHICA_FIJA");
        EXPECT_EQ(type_at_row(sim, kControlsRow), "BOTON_DE_LOS_CONTRTOLES");
        EXPECT_EQ(picture(sim), "FULL_SCREW_PAPU");
        EXPECT_EQ(sim.w->room().name, "CONFIG") << "the room changes after the handler";

        // Clicked for real: the main menu, the display mode untouched.
        test::Sim real(config_room(), {kMenu});
        real.svc.set_fullscreen(full);
        click_row(real, kResetRow);
        EXPECT_EQ(real.w->room().name, "MENU_PRINCIPAL");
        EXPECT_EQ(real.svc.fullscreen(), full);
    }
}

// Checks the form of the values only. An address must start with a web scheme and contain
// printable characters without spaces, so a stray blank or line break in the table is caught.
TEST(SettingsTable, AddressesAreWebAddressesAndTheOtherValuesAreSet) {
    for (const char* a : game::settings::kAllAddresses) {
        SCOPED_TRACE(a);
        const std::string_view s = a;
        EXPECT_TRUE(s.starts_with("https://") || s.starts_with("http://"));
        // The cast matters: isgraph is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        for (char c : s) EXPECT_TRUE(std::isgraph(static_cast<unsigned char>(c)));
    }
    EXPECT_FALSE(std::string_view(game::settings::kAdvertUnit).empty());
    const std::string_view number = game::settings::kContactNumber;
    // Checked on its own because the loop below would accept an empty number without looking at
    // anything.
    EXPECT_FALSE(number.empty());
    for (char c : number) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '+' || c == '-');
}

// The tabs look chosen while the panel shows their page, whatever type
// each is by then; a tab state clicked shows its page again.
TEST(SettingsScreen, TabsLookChosenWhileTheirPageShows) {
    // Looks at the drawn sprite and not the type, as the two can differ: on opening, the credits
    // tab is still of type BOTOS_DE_LOS_CREDITOS but is drawn as CREDITOS_FIJO.
    test::Sim sim(config_room(), {kMenu});
    sim.w->drawing = true;
    // Name of the sprite drawn with its y exactly at the row. If several match, the last in the
    // draw list wins; with none the name stays empty and the comparison fails.
    auto drawn_at = [&](int row) {
        std::string name;
        for (const eng::DrawItem& d : sim.w->draw_list())
            if (d.kind == eng::DrawItem::Sprite && d.y == row) name = sim.w->registry().sprite(d.sprite).name;
        return name;
    };
    // A click of -1 means no click, just one frame, so that the opening state is drawn before it
    // is checked. The steps share one Sim, and each starts from the types the one before has left.
    struct Step { int click; const char* picture; const char* controls; const char* credits; };
    const Step steps[] = {
        {-1, "CC_CONTROLES", "BOTON_DE_LOS_CONTRTOLES", "CREDITOS_FIJO"},
        {kCreditsRow, "CC_CREDITOS", "CONTROLES_FIJO", "BOTOS_DE_LOS_CREDITOS"},
        {kControlsRow, "CC_CONTROLES", "BOTON_DE_LOS_CONTRTOLES", "CREDITOS_FIJO"},   // the controls state
        {kCreditsRow, "CC_CREDITOS", "CONTROLES_FIJO", "BOTOS_DE_LOS_CREDITOS"},     // the credits state
        {kModeRow, "FULL_SCREW_PAPU", "CONTROLES_FIJO", "CREDITOS_FIJO"},            // neither page
    };
    for (const Step& s : steps) {
        if (s.click >= 0) click_row(sim, s.click);
        else sim.frame();
        SCOPED_TRACE(s.picture);
        EXPECT_EQ(picture(sim), s.picture);
        EXPECT_EQ(drawn_at(kControlsRow), s.controls);
        EXPECT_EQ(drawn_at(kCreditsRow), s.credits);
    }
}

// In the real screen the credit link, once shown, covers no other picture:
// not the panel of either page, not a button.
TEST(SettingsScreen, TheCreditLinkCoversNothing) {
    std::ifstream in(game::asset_dir() + "/rooms/CONFIG.room");
    std::stringstream text;
    text << in.rdbuf();
    test::Sim sim(text.str(), {kMenu});
    const eng::Registry& reg = sim.w->registry();
    // Left, top, right and bottom of an instance's picture. The sprite's origin is subtracted
    // because x and y place the origin, which need not be the top left corner.
    auto box = [&](const eng::Instance& i) {
        const eng::SpriteDef& d = reg.sprite(i.sprite());
        return std::array<double, 4>{i.x() - d.xorigin, i.y() - d.yorigin, i.x() - d.xorigin + d.width,
                                     i.y() - d.yorigin + d.height};
    };
    const eng::Instance* credits = sim.one("BOTOS_DE_LOS_CREDITOS");
    ASSERT_NE(credits, nullptr);
    auto b = box(*credits);
    // The click goes to the middle of the button's own picture, since the rows used by click_row
    // belong to the made-up screen and not to this room file.
    sim.point((b[0] + b[2]) / 2, (b[1] + b[3]) / 2);
    sim.press(eng::Button::Left);
    sim.frame();
    sim.release(eng::Button::Left);
    sim.frame();
    const eng::Instance* link = sim.one("VISIBLE_PARA_AXU_WE_XD");
    ASSERT_NE(link, nullptr);
    auto l = box(*link);
    EXPECT_GE(l[0], 0);
    EXPECT_LE(l[2], 1280);
    EXPECT_LE(l[3], 720);
    // Goes through every type in the registry, so a picture added to the room later is compared
    // with the link too. The link itself, hidden instances and those without a sprite are skipped.
    for (int t = 0; t < reg.type_count(); ++t)
        for (eng::Id id : sim.w->instances_of(t)) {
            const eng::Instance& i = sim.w->at(id);
            if (id == link->id() || !i.visible() || i.sprite() < 0) continue;
            auto o = box(i);
            // Two boxes meet only if they overlap both across and down. The comparisons are
            // strict, so pictures that merely share an edge, one ending at 500 where the other
            // begins, do not count as covered.
            bool meet = l[0] < o[2] && o[0] < l[2] && l[1] < o[3] && o[1] < l[3];
            EXPECT_FALSE(meet) << "the link covers " << reg.name(i.type());
        }
}
