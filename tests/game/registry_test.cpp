// The type table: every name a family refers to is declared by some family,
// so a misspelt name cannot silently match nothing.
#include "objects/common.h"
#include "objects/game.h"
#include "tests/game/flying_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

TEST(Registry, EveryReferredTypeIsDeclared) {
    // Referred to by handlers already, declared by families still to come.
    const std::set<std::string> still_to_come = {};
    for (const std::string& name : game::registry().undeclared())
        EXPECT_TRUE(still_to_come.count(name)) << name << " is referred to but no family declares it";
}

// The tools print a type's label and not its name: every form, and every
// member of a group of things a level sets before the player, has one.
TEST(Registry, EveryFormAndEveryThingALevelSetsHasALabel) {
    const eng::Registry& reg = game::registry();
    for (const char* group :
         {game::group::kTriggerForms, game::group::kGround, game::group::kHazards, game::group::kPads,
          game::group::kOrbs, game::group::kPortals, game::group::kSpeedPortals, game::group::kFlashTriggers,
          game::group::kThemes, game::group::kBackgroundChangers, game::group::kRotators, game::group::kSections,
          game::group::kCoinCube, game::group::kCheckpoint}) {
        SCOPED_TRACE(group);
        EXPECT_FALSE(game::group_of(reg, group).empty());
        for (eng::TypeId t : game::group_of(reg, group)) EXPECT_FALSE(reg.def(t).label.empty()) << reg.name(t);
    }
}

// What the groups and the handlers promise the frame ---------------------------
//
// Checked as rules over every type rather than as lists of names, so that a
// new type needs no edit here: it is held to the rules of what it is.

namespace {

using eng::Ev;
using eng::TypeId;

const eng::Registry& types() { return game::registry(); }
const std::vector<TypeId>& group(const char* g) { return game::group_of(types(), g); }
bool in(const std::vector<TypeId>& g, TypeId t) { return std::find(g.begin(), g.end(), t) != g.end(); }
bool named(TypeId t, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), types().name(t)) != names.end();
}

std::vector<TypeId> defined_types() {
    std::vector<TypeId> out;
    for (TypeId t = 0; t < types().type_count(); ++t)
        if (types().def(t).defined) out.push_back(t);
    return out;
}

bool handles(TypeId t, Ev e) { return static_cast<bool>(types().def(t).handler(e)); }
bool handles_any(TypeId t, Ev first, int count) {
    for (int i = 0; i < count; ++i)
        if (handles(t, static_cast<Ev>(static_cast<int>(first) + i))) return true;
    return false;
}
bool collides_with_any_of(TypeId t, const std::vector<TypeId>& others) {
    const auto& c = types().def(t).collisions;
    return std::any_of(c.begin(), c.end(), [&](const eng::CollisionHandler& h) { return in(others, h.other); });
}

const std::vector<std::string> kHangStates = {game::name::kHangToCube, game::name::kHangToMiniCube,
                                               game::name::kHangToAntiCube, game::name::kHangToMiniAntiCube};

} // namespace

// The scroll group is what speed portals and the death marker steer: a type
// that scrolls from outside it would run on through a death and ignore the
// speed portals, and one in it that did not scroll would be left behind.
TEST(ScrollGroup, IsExactlyTheTypesThatStartMovingLeftAtTheScrollSpeed) {
    for (TypeId t : defined_types()) {
        SCOPED_TRACE(types().name(t));
        test::Sim sim(test::room(""));
        const eng::Instance* made = sim.w->get(sim.w->create(t, 2000, 300));
        const bool scrolls = made != nullptr && made->speed() == game::kScrollSpeed && made->direction() == game::kLeft;
        EXPECT_EQ(scrolls, in(game::scroll_group(), t));
    }
    test::Sim sim(test::room(""));
    for (TypeId t : game::scroll_group()) {
        EXPECT_TRUE(types().def(t).defined) << types().name(t);
        sim.w->create(t, 2000, 300);
    }
    game::set_scroll_motion(*sim.w, game::kLeft, 22);
    for (eng::Id id : sim.w->all_instances()) EXPECT_DOUBLE_EQ(sim.w->get(id)->speed(), 22) << test::name_of(sim.w->get(id));
}

TEST(ScrollGroup, HoldsEveryGroundPieceAndEveryPlacedHazard) {
    for (TypeId t : group(game::group::kGround)) EXPECT_TRUE(in(game::scroll_group(), t)) << types().name(t);
    // The pacman's shot is fired in play, with a motion of its own.
    for (TypeId t : group(game::group::kHazards))
        EXPECT_EQ(in(game::scroll_group(), t), types().name(t) != game::name::kPacmanShot) << types().name(t);
}

// A solid type puts a form back where it stood, which only the pieces the
// forms land on may do.
TEST(Groups, OnlyTheGroundIsSolid) {
    EXPECT_FALSE(group(game::group::kGround).empty());
    for (TypeId t : defined_types()) EXPECT_EQ(types().def(t).solid, in(group(game::group::kGround), t)) << types().name(t);
}

// The mini cube dies on every hazard: of what scrolls, the types whose touch
// leaves it a death marker are exactly the hazards.
TEST(Groups, WhatScrollsKillsTheMiniCubeExactlyWhenItIsAHazard) {
    const char* cube = game::name::kMiniCube;
    for (TypeId t : game::scroll_group()) {
        const std::string n = types().name(t);
        SCOPED_TRACE(n);
        test::Sim sim(test::room(test::place(cube, 320, 300) + flying::centred(n, 336, 316)));
        sim.frame();
        EXPECT_EQ(sim.count(game::name::kDeathMarker), in(group(game::group::kHazards), t) ? 1 : 0);
    }
}

// A form that can die or land is one the level's triggers answer, but for
// the hang states, which only wait out an orb: a new form left out of the
// trigger forms would pass through every portal.
TEST(TriggerForms, AreEveryFormThatDiesOrLandsButTheHangStates) {
    const auto& forms = game::trigger_forms();
    for (TypeId t : defined_types()) {
        const bool dies_or_lands =
            collides_with_any_of(t, group(game::group::kHazards)) || collides_with_any_of(t, group(game::group::kGround));
        if (dies_or_lands) {
            EXPECT_NE(in(forms, t), named(t, kHangStates)) << types().name(t);
        }
    }
    for (TypeId t : forms) {
        EXPECT_TRUE(types().def(t).defined) << types().name(t);
        EXPECT_FALSE(in(game::scroll_group(), t)) << types().name(t);
    }
}

// Which events a type handles, by what it is. A stray handler changes the
// order of a frame that the forms rely on: a begin step acts before every
// input, an end step after every collision, an alarm on a clock of its own.
TEST(Handlers, WhatScrollsOnlyStartsItsScroll) {
    for (TypeId t : game::scroll_group()) {
        SCOPED_TRACE(types().name(t));
        EXPECT_TRUE(handles(t, Ev::Create));
        for (int e = 0; e < eng::kEventCount; ++e) {
            const Ev ev = static_cast<Ev>(e);
            if (ev == Ev::Create) continue;
            // The orbs that act on a press watch for it in their step, and
            // the ghost flies its own path; the guitar note answers the
            // pointer over it.
            const bool allowed =
                (ev == Ev::Step && named(t, {game::name::kJumpOrb, game::name::kFlipOrb, game::name::kFlipJumpOrb,
                                             game::name::kHighJumpOrb, game::name::kGhost})) ||
                (e >= static_cast<int>(Ev::InstHeld0) && e < static_cast<int>(Ev::Step) &&
                 named(t, {game::name::kGuitarNote}));
            EXPECT_TRUE(allowed || !handles(t, ev)) << "event " << e;
        }
    }
}

TEST(Handlers, OnlyTheHangStatesActInTheBeginStep) {
    for (TypeId t : defined_types()) EXPECT_EQ(handles(t, Ev::BeginStep), named(t, kHangStates)) << types().name(t);
}

// Nothing in play keeps a clock or waits on the room or the game: neither a
// form nor a hang state, nothing that scrolls, nor the death marker or a
// restart wall has an alarm (those are the advert's and the coin buttons'),
// a room or game start or end, a resume, an animation end or a draw of its
// own.
TEST(Handlers, NothingInPlayActsOutsideTheStepsAndTheInput) {
    using namespace game::name;
    std::vector<TypeId> in_play = game::trigger_forms();
    in_play.insert(in_play.end(), game::scroll_group().begin(), game::scroll_group().end());
    for (const std::string& n : kHangStates) in_play.push_back(types().find(n));
    for (const char* n : {kDeathMarker, kRestartWall, kPracticeWall, kReloadWall}) in_play.push_back(types().find(n));
    for (TypeId t : in_play) {
        ASSERT_NE(t, eng::kNoType);
        SCOPED_TRACE(types().name(t));
        EXPECT_FALSE(handles_any(t, Ev::Alarm0, eng::kAlarmCount));
        for (Ev e : {Ev::RoomStart, Ev::GameStart, Ev::GameEnd, Ev::Resume, Ev::AnimationEnd, Ev::Draw})
            EXPECT_FALSE(handles(t, e)) << "event " << static_cast<int>(e);
    }
}

// The restart walls act on what touches them and on keys, and on nothing
// else: no creation, step or pointer of theirs runs in a frame.
TEST(Handlers, TheRestartWallsTakeOnlyTouchesAndKeys) {
    using namespace game::name;
    for (const char* wall : {kRestartWall, kPracticeWall, kReloadWall}) {
        SCOPED_TRACE(wall);
        const TypeId t = types().find(wall);
        ASSERT_NE(t, eng::kNoType);
        for (int e = 0; e < eng::kEventCount; ++e) {
            const bool key = e >= static_cast<int>(Ev::KeyHeld0) && e < static_cast<int>(Ev::MouseHeld0);
            if (!key) {
                EXPECT_FALSE(handles(t, static_cast<Ev>(e))) << "event " << e;
            }
        }
    }
}

// The waves and ships set their own motion after the collisions; trails
// and shots only drop themselves far to the left, and handle nothing else.
TEST(Handlers, AnEndStepIsAWavesOrAShipsOrAllThatATypeDoes) {
    using namespace game::name;
    for (TypeId t : defined_types()) {
        if (!handles(t, Ev::EndStep)) continue;
        SCOPED_TRACE(types().name(t));
        if (named(t, {kWave, kAntiWave, kSteepWave, kSteepestWave, kShip, kAntiShip})) continue;
        for (int e = 0; e < eng::kEventCount; ++e) {
            if (static_cast<Ev>(e) != Ev::EndStep) {
                EXPECT_FALSE(handles(t, static_cast<Ev>(e))) << "event " << e;
            }
        }
    }
}

// A press of a key or a button is held in its first frame too, so a type
// that took both would act twice on it.
TEST(Handlers, NoTypeTakesBothTheHoldAndThePressOfOneInput) {
    for (TypeId t : defined_types()) {
        SCOPED_TRACE(types().name(t));
        for (int k = 0; k < eng::kKeyCount; ++k) {
            const auto key = static_cast<eng::Key>(k);
            EXPECT_FALSE(handles(t, eng::key_held(key)) && handles(t, eng::key_pressed(key))) << "key " << k;
        }
        for (int b = 0; b < eng::kButtonCount; ++b) {
            const auto button = static_cast<eng::Button>(b);
            EXPECT_FALSE(handles(t, eng::mouse_held(button)) && handles(t, eng::mouse_pressed(button))) << "button " << b;
        }
    }
}

// The cubes jump while the action is held, and only then: they take its
// hold, for the key and the button alike, and neither its press nor its
// release.
TEST(Handlers, TheCubesTakeTheHoldOfTheActionOnly) {
    using namespace game::name;
    for (const char* cube : {kCube, kAntiCube, kMiniCube, kMiniAntiCube}) {
        SCOPED_TRACE(cube);
        const TypeId t = types().find(cube);
        ASSERT_NE(t, eng::kNoType);
        EXPECT_TRUE(handles(t, eng::key_held(eng::Key::Up)));
        EXPECT_TRUE(handles(t, eng::mouse_held(eng::Button::Left)));
        EXPECT_FALSE(handles_any(t, Ev::KeyPressed0, 2 * eng::kKeyCount));   // pressed and released
        EXPECT_FALSE(handles_any(t, Ev::MousePressed0, 2 * eng::kButtonCount));
        EXPECT_FALSE(handles_any(t, Ev::InstHeld0, 3 * eng::kButtonCount));
    }
}
