// The engine's frame rules, on tiny object types defined here.
#include "platform/core/instance_access.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> g_log;

void log_as(const std::string& what, World& w, Id self) {
    g_log.push_back(what + ":" + w.registry().name(w.at(self).type()));
}

// A registry of small types; each test adds the handlers it needs.
struct Fixture : ::testing::Test {
    Registry reg;
    HeadlessServices svc;
    SpriteId box64{}, box16{};
    std::vector<RoomDef> rooms;

    void SetUp() override {
        g_log.clear();
        SpriteDef s;
        s.name = "box64";
        s.width = s.height = 64;
        s.mask_right = s.mask_bottom = 64;
        box64 = reg.add_sprite(s);
        s.name = "box16";
        s.width = s.height = 16;
        s.mask_right = s.mask_bottom = 16;
        box16 = reg.add_sprite(s);
    }

    TypeId type(const std::string& name, SpriteId spr, bool solid = false) {
        TypeDef& d = reg.define(name);
        d.sprite = spr;
        d.solid = solid;
        return reg.id(name);
    }

    RoomDef& room(const std::string& name, std::vector<Placement> p = {}) {
        RoomDef r;
        r.name = name;
        r.placements = std::move(p);
        rooms.push_back(r);
        return rooms.back();
    }

    std::unique_ptr<World> world(int start = 0) {
        if (rooms.empty()) room("R");
        auto w = std::make_unique<World>(reg, rooms, svc);
        w->drawing = false;
        w->start(start);
        return w;
    }
};

InputEvent press(Key k) { return {InputEvent::Press, false, static_cast<int>(k)}; }
InputEvent release(Key k) { return {InputEvent::Release, false, static_cast<int>(k)}; }
InputEvent press(Button b) { return {InputEvent::Press, true, static_cast<int>(b)}; }
InputEvent release(Button b) { return {InputEvent::Release, true, static_cast<int>(b)}; }

} // namespace

TEST(Motion, SpeedAndDirectionStayCoupledWithExactAxisComponents) {
    Instance in;
    in.set_motion(180, 31);
    EXPECT_EQ(in.hspeed(), -31);
    EXPECT_EQ(in.vspeed(), 0);
    in.set_motion(270, 6);
    EXPECT_EQ(in.hspeed(), 0);
    EXPECT_EQ(in.vspeed(), 6);
    in.set_vspeed(-25);
    EXPECT_EQ(in.direction(), 90);
    EXPECT_EQ(in.speed(), 25);
    in.set_speed(0);  // speed 0 keeps the last direction
    EXPECT_EQ(in.direction(), 90);
    EXPECT_EQ(in.vspeed(), 0);
    in.set_hspeed(3);
    in.set_vspeed(4);
    EXPECT_DOUBLE_EQ(in.speed(), 5);
    in.set_direction(360 + 45);
    EXPECT_DOUBLE_EQ(in.direction(), 45);
    in.set_alpha(255);
    EXPECT_EQ(in.alpha(), 1);
}

TEST_F(Fixture, PhasesRunInOrderEachOverAllInstances) {
    TypeId a = type("A", box64);
    TypeId b = type("B", box64);
    for (TypeId t : {a, b}) {
        reg.on(t, Ev::BeginStep, [](World& w, Id s, Id) { log_as("begin", w, s); });
        reg.on(t, alarm_ev(0), [](World& w, Id s, Id) { log_as("alarm", w, s); });
        reg.on(t, key_held(Key::Up), [](World& w, Id s, Id) { log_as("key", w, s); });
        reg.on(t, key_released(Key::Up), [](World& w, Id s, Id) { log_as("keyup", w, s); });
        reg.on(t, mouse_held(Button::Left), [](World& w, Id s, Id) { log_as("mouse", w, s); });
        reg.on(t, Ev::Step, [](World& w, Id s, Id) { log_as("step", w, s); });
        reg.on(t, Ev::EndStep, [](World& w, Id s, Id) { log_as("end", w, s); });
        reg.on(t, Ev::Create, [](World& w, Id s, Id) { w.at(s).set_alarm(0, 1); });
    }
    reg.on_collision(a, b, [](World& w, Id s, Id) { log_as("collide", w, s); });
    room("R", {{a, 0, 0}, {b, 10, 0}});
    auto w = world();
    // Up held, then let go in the next frame; left button held.
    w->frame({press(Key::Up), press(Button::Left)});
    g_log.clear();
    w->frame({release(Key::Up)});
    std::vector<std::string> want = {
        "begin:A", "begin:B", "keyup:A", "keyup:B", "mouse:A", "mouse:B", "step:A", "step:B", "collide:A",
        "end:A", "end:B"};
    EXPECT_EQ(g_log, want);
}

namespace {
struct Tag {
    std::string text;
};
void log_tag(World& w, Id self, Id, const Tag& t) { log_as("step " + t.text, w, self); }
} // namespace

// Two types share one function, each bound to its own row. The rows are kept
// by the registry: they stay where they are however many more it keeps, and
// they go with it when it is moved (as the game moves its registry into place).
TEST_F(Fixture, BoundHandlersGetTheirOwnRowsWhereverTheRegistryGoes) {
    TypeId a = type("A", box64);
    TypeId b = type("B", box64);
    reg.on(a, Ev::Step, bind<&log_tag>(reg.keep(Tag{"first"})));
    reg.on(b, Ev::Step, bind<&log_tag>(reg.keep(Tag{"second"})));
    for (int i = 0; i < 1000; ++i) reg.keep(Tag{std::to_string(i)});
    Registry moved = std::move(reg);
    RoomDef r;
    r.name = "R";
    r.placements = {{b, 0, 0}, {a, 100, 0}};
    World w(moved, {r}, svc);
    w.drawing = false;
    w.start();
    w.frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"step second:B", "step first:A"}));
}

TEST_F(Fixture, RemovedInstancesGetNoFurtherHandlersAndNewOnesWaitForTheNextPhase) {
    TypeId a = type("A", box64);
    TypeId spawn = type("Spawn", box64);
    TypeId other = type("Other", box64);
    reg.on(a, Ev::Step, [](World& w, Id s, Id) {
        log_as("step", w, s);
        w.destroy(s);
        w.destroy(s);  // harmless twice
        g_log.push_back("after-destroy");  // the handler runs to its end
    });
    reg.on(a, Ev::EndStep, [](World& w, Id s, Id) { log_as("end", w, s); });
    reg.on(spawn, Ev::Step, [](World& w, Id s, Id) {
        log_as("step", w, s);
        w.create(w.registry().find("Spawn"), 0, 0);  // not visited by this step
    });
    reg.on(other, Ev::Step, [](World& w, Id s, Id) {
        log_as("step", w, s);
        w.change_type(s, w.registry().find("A"));  // its end step is now A's
    });
    room("R", {{a, 0, 0}, {spawn, 0, 0}, {other, 0, 0}});
    auto w = world();
    w->frame();
    std::vector<std::string> want = {"step:A", "after-destroy", "step:Spawn", "step:Other", "end:A"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(w->count(spawn), 2);
}

TEST_F(Fixture, HandlesToRemovedInstancesStayGoneAfterSlotReuse) {
    TypeId a = type("A", box64);
    auto w = world();
    Id first = w->create(a, 0, 0);
    w->destroy(first);
    // Churn until the slot comes round again.
    Id second;
    for (int i = 0; i < 200 && second.slot != first.slot; ++i) {
        second = w->create(a, 0, 0);
        if (second.slot != first.slot) w->destroy(second);
    }
    ASSERT_EQ(first.slot, second.slot);
    EXPECT_FALSE(w->exists(first));
    EXPECT_TRUE(w->exists(second));
    EXPECT_EQ(w->all_instances().size(), 1u);  // listed once
}

TEST_F(Fixture, ChangeTypeKeepsStateAndTakesTheNewTypesLook) {
    TypeId a = type("A", box64);
    TypeId b = type("B", box16, true);
    reg.def(b).depth = 7;
    reg.def(b).visible = false;
    reg.on(b, Ev::Create, [](World&, Id, Id) { g_log.push_back("create B"); });
    auto w = world();
    Id id = w->create(a, 5, 6);
    Instance& in = w->at(id);
    in.set_motion(180, 15);
    in.set_gravity(270, 3.5);
    in.set_blend(255);
    in.set_alarm(3, 9);
    in.set_var("key", 1);
    in.set_image_index(2);
    w->change_type(id, b);
    EXPECT_EQ(in.type(), b);
    EXPECT_EQ(in.x(), 5);
    EXPECT_EQ(in.hspeed(), -15);
    EXPECT_EQ(in.gravity(), 3.5);
    EXPECT_EQ(in.blend(), 255);
    EXPECT_EQ(in.alarm(3), 9);
    EXPECT_EQ(in.var("key"), 1);
    EXPECT_EQ(in.sprite(), box16);
    EXPECT_EQ(in.image_index(), 0);
    EXPECT_TRUE(in.solid());
    EXPECT_FALSE(in.visible());
    EXPECT_EQ(in.depth(), 7);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(w->count(a), 0);
    EXPECT_EQ(w->count(b), 1);
}

TEST_F(Fixture, CollisionHandlerRunsOncePerOverlappingInstanceInCreationOrder) {
    TypeId a = type("A", box64);
    TypeId b = type("B", box16);
    reg.on_collision(a, b, [](World& w, Id, Id o) { g_log.push_back("hit " + std::to_string(static_cast<int>(w.at(o).x()))); });
    room("R", {{b, 40, 0}, {a, 0, 0}, {b, 10, 0}, {b, 500, 0}});
    auto w = world();
    w->frame();
    w->frame();
    std::vector<std::string> want = {"hit 40", "hit 10", "hit 40", "hit 10"};
    EXPECT_EQ(g_log, want);
}

TEST_F(Fixture, ARemovedActorGetsNoSecondCollisionHandler) {
    TypeId a = type("A", box64);
    TypeId h1 = type("H1", box16);
    TypeId h2 = type("H2", box16);
    auto die = [](World& w, Id s, Id) {
        g_log.push_back("die");
        w.destroy(s);
    };
    reg.on_collision(a, h1, die);
    reg.on_collision(a, h2, die);
    room("R", {{a, 0, 0}, {h1, 0, 0}, {h1, 8, 0}, {h2, 0, 0}});
    auto w = world();
    w->frame();
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(Fixture, ATypeChangedActorIsStillMatchedAsTheOtherSide) {
    TypeId a = type("A", box64);
    TypeId portal = type("Portal", box16);
    TypeId b = type("B", box64);
    TypeId trigger = type("Trigger", box16);
    reg.on_collision(a, portal, [](World& w, Id s, Id) {
        g_log.push_back("portal");
        w.change_type(s, w.registry().find("B"));
    });
    reg.on_collision(a, trigger, [](World&, Id, Id) { g_log.push_back("A sees trigger"); });
    reg.on_collision(trigger, b, [](World&, Id, Id) { g_log.push_back("trigger sees B"); });
    room("R", {{a, 0, 0}, {portal, 0, 0}, {trigger, 0, 0}});
    auto w = world();
    w->frame();
    std::vector<std::string> want = {"portal", "trigger sees B"};
    EXPECT_EQ(g_log, want);
}

TEST_F(Fixture, SolidOverlapPutsOnlyTheActorBackBeforeItsHandler) {
    TypeId cube = type("Cube", box64);
    TypeId floor = type("Floor", box64, true);
    TypeId ghost = type("Ghost", box64);  // overlaps the floor too, but has no handler for it
    reg.on_collision(cube, floor, [](World& w, Id s, Id) {
        Instance& me = w.at(s);
        g_log.push_back("y=" + std::to_string(static_cast<int>(me.y())));
        w.move_contact_solid(s, me.direction(), 12);
        me.set_vspeed(0);
    });
    room("R", {{cube, 0, 100}, {floor, 0, 200}, {ghost, 100, 100}});
    auto w = world();
    w->at(w->instances_of(cube)[0]).set_vspeed(50);
    w->at(w->instances_of(ghost)[0]).set_vspeed(50);
    w->frame();  // 150: overlaps the floor top at 200? 150+64 = 214 > 200, so yes
    Instance& c = w->at(w->instances_of(cube)[0]);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "y=100");  // put back before the handler ran
    EXPECT_EQ(c.y(), 112);         // then moved at most 12 pixels
    EXPECT_EQ(c.vspeed(), 0);
    EXPECT_EQ(w->at(w->instances_of(ghost)[0]).y(), 150);
}

TEST_F(Fixture, MoveContactStopsBeforeTouchingAndNeverMovesWhenOverlapping) {
    TypeId cube = type("Cube", box64);
    TypeId floor = type("Floor", box64, true);
    room("R", {{cube, 0, 100.5}, {floor, 0, 200}});
    auto w = world();
    Id c = w->instances_of(cube)[0];
    w->move_contact_solid(c, 270, 100);
    EXPECT_EQ(w->at(c).y(), 135.5);  // 135.5 + 64 = 199.5: one more pixel would touch
    EXPECT_TRUE(w->solid_at(c, 0, 136.5));
    w->at(c).set_y(150);
    w->move_contact_solid(c, 270, 100);
    EXPECT_EQ(w->at(c).y(), 150);
}

TEST_F(Fixture, AlarmsFireAfterTheirFramesAndOneSetInTheAlarmPhaseWaits) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::Create, [](World& w, Id s, Id) { w.at(s).set_alarm(0, 2); });
    reg.on(a, alarm_ev(0), [](World& w, Id s, Id) {
        g_log.push_back("alarm0 at " + std::to_string(w.frame_number()));
        w.at(s).set_alarm(1, 1);
    });
    reg.on(a, alarm_ev(1), [](World& w, Id, Id) { g_log.push_back("alarm1 at " + std::to_string(w.frame_number())); });
    room("R", {{a, 0, 0}});
    auto w = world();
    for (int i = 0; i < 4; ++i) w->frame();
    std::vector<std::string> want = {"alarm0 at 2", "alarm1 at 3"};
    EXPECT_EQ(g_log, want);
}

TEST_F(Fixture, AnAlarmInAReusedSlotCountsDownOnce) {
    TypeId a = type("A", box64);
    reg.on(a, alarm_ev(0), [](World& w, Id, Id) { g_log.push_back("fired at " + std::to_string(w.frame_number())); });
    auto w = world();
    Id first = w->create(a, 0, 0);
    w->at(first).set_alarm(0, 5);
    w->destroy(first);
    Id second;
    for (int i = 0; i < 200 && second.slot != first.slot; ++i) {
        second = w->create(a, 0, 0);
        if (second.slot != first.slot) w->destroy(second);
    }
    ASSERT_EQ(first.slot, second.slot);
    w->at(second).set_alarm(0, 3);
    for (int i = 0; i < 6; ++i) w->frame();
    EXPECT_EQ(g_log, std::vector<std::string>{"fired at 3"});
}

TEST_F(Fixture, HeldPressedReleasedAndPointerOnInstances) {
    TypeId a = type("A", box64);
    reg.on(a, key_held(Key::Up), [](World&, Id, Id) { g_log.push_back("held"); });
    reg.on(a, key_pressed(Key::Up), [](World&, Id, Id) { g_log.push_back("pressed"); });
    reg.on(a, key_released(Key::Up), [](World&, Id, Id) { g_log.push_back("released"); });
    reg.on(a, inst_released(Button::Left), [](World&, Id, Id) { g_log.push_back("clicked"); });
    room("R", {{a, 100, 100}});
    auto w = world();
    w->frame({press(Key::Up)});
    w->frame();
    w->frame({release(Key::Up)});
    w->frame();
    std::vector<std::string> want = {"held", "pressed", "held", "released"};
    EXPECT_EQ(g_log, want);
    g_log.clear();
    InputEvent away{InputEvent::Point, false, 0, 10, 10};
    InputEvent over{InputEvent::Point, false, 0, 130, 130};
    w->frame({away, press(Button::Left), over, release(Button::Left)});
    w->frame({press(Button::Left), away, release(Button::Left)});
    EXPECT_EQ(g_log, std::vector<std::string>{"clicked"});
}

TEST_F(Fixture, ATapBetweenFramesCountsAsDownForThatFrame) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::Step, [](World& w, Id, Id) {
        g_log.push_back(w.key_down(Key::Up) ? "down" : "up");
    });
    room("R", {{a, 0, 0}});
    auto w = world();
    w->frame({press(Key::Up), release(Key::Up)});
    w->frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"down", "up"}));
}

// A press and a release between the same two frames (a tap) is, for every
// handler, a press held for one frame: the same handlers in the same frames,
// the release in the next one, over the instance where the tap was.
TEST_F(Fixture, ATapIsAPressHeldForOneFrame) {
    TypeId a = type("A", box64);
    reg.on(a, key_held(Key::Up), [](World&, Id, Id) { g_log.push_back("key held"); });
    reg.on(a, key_pressed(Key::Up), [](World&, Id, Id) { g_log.push_back("key pressed"); });
    reg.on(a, key_released(Key::Up), [](World&, Id, Id) { g_log.push_back("key released"); });
    reg.on(a, mouse_held(Button::Left), [](World&, Id, Id) { g_log.push_back("mouse held"); });
    reg.on(a, mouse_pressed(Button::Left), [](World&, Id, Id) { g_log.push_back("mouse pressed"); });
    reg.on(a, mouse_released(Button::Left), [](World&, Id, Id) { g_log.push_back("mouse released"); });
    reg.on(a, inst_pressed(Button::Left), [](World&, Id, Id) { g_log.push_back("on it pressed"); });
    reg.on(a, inst_released(Button::Left), [](World&, Id, Id) { g_log.push_back("on it released"); });
    reg.on(a, Ev::Step, [](World& w, Id, Id) {
        g_log.push_back(std::string(w.key_down(Key::Up) ? "up down" : "up not down") +
                        (w.button_down(Button::Left) ? ", left down" : ", left not down"));
    });
    room("R", {{a, 100, 100}});
    const InputEvent over{InputEvent::Point, false, 0, 130, 130};
    const InputEvent away{InputEvent::Point, false, 0, 10, 10};
    auto run = [&](const std::vector<std::vector<InputEvent>>& frames) {
        auto w = world();
        std::vector<std::vector<std::string>> log;
        for (const auto& input : frames) {
            g_log.clear();
            w->frame(input);
            log.push_back(g_log);
        }
        return log;
    };
    const auto tapped = run({{over, press(Key::Up), release(Key::Up), press(Button::Left), release(Button::Left)},
                             {away},
                             {}});
    const auto held = run({{over, press(Key::Up), press(Button::Left)}, {release(Key::Up), release(Button::Left)}, {away}});
    EXPECT_EQ(tapped, held);
    EXPECT_EQ(tapped[1], (std::vector<std::string>{"key released", "mouse released", "on it released",
                                                   "up not down, left not down"}));
}

TEST_F(Fixture, RoomRequestsWaitForTheEndOfTheFrameAndTheStrongestWins) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::Create, [](World& w, Id, Id) { g_log.push_back("create in " + w.room().name); });
    reg.on(a, Ev::RoomStart, [](World& w, Id, Id) { g_log.push_back("start " + w.room().name); });
    reg.on(a, Ev::GameStart, [](World& w, Id, Id) { g_log.push_back("game " + w.room().name); });
    reg.on(a, Ev::GameEnd, [](World&, Id, Id) { g_log.push_back("game end"); });
    reg.on(a, Ev::Step, [](World& w, Id, Id) {
        if (w.frame_number() == 1) {
            w.room_goto("R2");
            w.room_goto("R3");  // the last one wins
            g_log.push_back("still in " + w.room().name);
        }
        if (w.frame_number() == 2) {
            w.game_end();
            w.room_goto("R1");  // game end beats a room change
        }
    });
    room("R1", {{a, 0, 0}});
    room("R2", {{a, 0, 0}});
    RoomDef& r3 = room("R3", {{a, 0, 0}});
    r3.background = 5;
    r3.colour = 1234;
    auto w = world();
    w->score = 7;
    w->globals.set("niveles", 3, 1);
    w->frame();
    EXPECT_EQ(w->room().name, "R3");
    EXPECT_EQ(w->background, 5);
    EXPECT_EQ(w->background_colour, 1234);
    EXPECT_EQ(w->score, 7);  // counters and globals survive room changes
    EXPECT_EQ(w->globals.get("niveles", 3), 1);
    EXPECT_EQ(w->globals.get("niveles", 4), 0);
    w->frame();
    EXPECT_TRUE(w->ended());
    std::vector<std::string> want = {"create in R1", "game R1", "start R1", "still in R1",
                                     "create in R3", "start R3", "game end"};
    EXPECT_EQ(g_log, want);
}

// The drawing made at the end of a frame that changes room (or loads a
// slot) is the new room's: a window shows it until the next frame, and the
// room left must not be seen over the new room's background.
TEST_F(Fixture, AFrameThatChangesRoomOrLoadsEndsWithTheNewRoomsDrawing) {
    TypeId left = type("LEFT", box64), entered = type("ENTERED", box16);
    reg.on(left, Ev::Step, [](World& w, Id, Id) {
        if (w.frame_number() == 1) w.room_goto("R2");
    });
    reg.on(entered, Ev::Step, [](World& w, Id s, Id) {
        if (w.frame_number() == 2) w.save("slot");
        if (w.frame_number() == 3) {
            w.at(s).set_x(300);
            w.load("slot");
        }
    });
    room("R1", {{left, 0, 0}});
    room("R2", {{entered, 10, 20}});
    auto w = world();
    w->drawing = true;
    auto drawn = [&] {
        std::vector<std::pair<TypeId, double>> v;
        for (const DrawItem& d : w->draw_list()) v.push_back({d.type, d.x});
        return v;
    };
    using Drawn = std::vector<std::pair<TypeId, double>>;
    w->frame();
    EXPECT_EQ(drawn(), (Drawn{{entered, 10}})) << "the room left is still drawn";
    w->frame();
    w->frame();
    EXPECT_EQ(drawn(), (Drawn{{entered, 10}})) << "the loaded state is not the one drawn";
}

TEST_F(Fixture, NextAndPreviousPastTheEndsDoNothing) {
    type("A", box64);
    room("R1");
    room("R2");
    auto w = world();
    w->room_previous();
    w->frame();
    EXPECT_EQ(w->room().name, "R1");
    w->room_next();
    w->frame();
    EXPECT_EQ(w->room().name, "R2");
    w->room_next();
    w->frame();
    EXPECT_EQ(w->room().name, "R2");
}

TEST_F(Fixture, SaveRecordsTheMomentAndLoadComesAfterARoomChangeInTheSameFrame) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::Create, [](World&, Id, Id) { g_log.push_back("create"); });
    reg.on(a, Ev::RoomStart, [](World&, Id, Id) { g_log.push_back("room start"); });
    reg.on(a, Ev::Step, [](World& w, Id s, Id) {
        if (w.frame_number() == 1) {
            w.at(s).set_x(42);
            w.score = 3;
            w.save("lol");
            w.at(s).set_x(99);  // after the save: not in it
            w.score = 4;
        }
        if (w.frame_number() == 3) {
            w.room_restart();
            w.load("lol");
        }
    });
    room("R1", {{a, 0, 0}});
    auto w = world();
    w->frame();
    w->frame();
    g_log.clear();
    w->frame();
    Instance& in = w->at(w->instances_of(a)[0]);
    EXPECT_EQ(in.x(), 42);
    EXPECT_EQ(w->score, 3);
    // The restart made its instances (create, room start); the load then
    // replaced them and ran nothing.
    std::vector<std::string> want = {"create", "room start"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(w->count(a), 1);
}

// A save at the end of the frame holds the room entered in it, with its
// start handlers run; asked twice it is made once, and a restart or a game
// end drops it (the game in play is abandoned, or stores itself).
TEST_F(Fixture, ASaveAtTheFrameEndComesAfterTheRoomChange) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::RoomStart, [](World& w, Id, Id) { w.sound_play("start " + w.room().name); });
    TypeId b = type("B", box64);
    room("R1", {{a, 0, 0}});
    room("R2", {{a, 0, 0}, {b, 64, 0}});
    struct Case {
        const char* what;
        void (*ask)(World&);
        std::vector<std::string> events;
        const char* room;  // where the saved game stands; nullptr: nothing saved
    } cases[] = {
        {"room change",
         [](World& w) {
             w.room_goto("R2");
             w.save_at_frame_end("s");
             w.save_at_frame_end("s");
         },
         {R"({"sound":"play","name":"start R2","loop":false})", R"({"save":"s"})"}, "R2"},
        {"no room change", [](World& w) { w.save_at_frame_end("s"); }, {R"({"save":"s"})"}, "R1"},
        {"game restart",
         [](World& w) {
             w.save_at_frame_end("s");
             w.game_restart();
         },
         {R"({"sound":"play","name":"start R1","loop":false})"}, nullptr},
        {"game end",
         [](World& w) {
             w.save_at_frame_end("s");
             w.game_end();
         },
         {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = world();
        c.ask(*w);
        w->frame();
        EXPECT_EQ(w->frame_events(), c.events);
        EXPECT_EQ(w->slot_filled("s"), c.room != nullptr);
        if (!c.room) continue;
        w->room_goto("R1");
        w->frame();
        w->load("s");
        w->frame();
        EXPECT_EQ(w->room().name, c.room);
        EXPECT_EQ(w->count(b), std::string(c.room) == "R2" ? 1 : 0);
    }
}

// A load may leave the score and chosen globals as they are when it takes
// effect; everything else comes from the slot.
TEST_F(Fixture, ALoadCanKeepTheScoreAndNamedGlobals) {
    type("A", box64);
    auto w = world();
    w->score = 1;
    w->lives = 1;
    w->globals.set("won", 1, 1);
    w->globals.set("flag", 1);
    w->globals.set("other", 1);
    w->save("s");
    w->score = 2;
    w->lives = 2;
    w->globals.set("won", 2, 1);
    w->globals.set("flag", 2);
    w->globals.set("late", 3, 1);  // not in the slot, kept all the same
    w->globals.set("other", 2);
    w->load("s", LoadKeeps{true, {"won", "flag", "late", "absent"}});
    w->frame();
    EXPECT_EQ(w->score, 2);
    EXPECT_EQ(w->lives, 1);
    EXPECT_EQ(w->globals.get("won", 1), 1);
    EXPECT_EQ(w->globals.get("won", 2), 1);
    EXPECT_EQ(w->globals.get("flag"), 2);
    EXPECT_EQ(w->globals.get("late", 3), 1);
    EXPECT_EQ(w->globals.get("other"), 1);
    EXPECT_EQ(w->globals.arrays.count("absent"), 0u);
    EXPECT_EQ(w->globals.scalars.count("absent"), 0u);
}

namespace {
struct RefusingStore : SlotStore {
    bool write(const std::string&, const Snapshot&) override { return false; }
    std::optional<Snapshot> read(const std::string&) override { return std::nullopt; }
};
} // namespace

TEST_F(Fixture, ARefusedSaveIsMarkedInTheTrace) {
    type("A", box64);
    auto w = world();
    RefusingStore store;
    w->set_slot_store("disk", &store);
    w->frame();
    w->save("disk");
    w->save("memory");
    const std::vector<std::string> want = {R"({"save":"disk","refused":true})", R"({"save":"memory"})"};
    EXPECT_EQ(w->frame_events(), want);
}

TEST_F(Fixture, LoadingAnEmptySlotDoesNothing) {
    TypeId a = type("A", box64);
    room("R1", {{a, 0, 0}});
    auto w = world();
    w->at(w->instances_of(a)[0]).set_x(5);
    w->load("nothing");
    w->frame();
    EXPECT_EQ(w->at(w->instances_of(a)[0]).x(), 5);
    EXPECT_FALSE(w->slot_filled("nothing"));
}

// A snapshot put back over a room that has grown, emptied or changed since:
// the saved instances come back in their creation order with their own
// variables and running alarms, nothing of the room as it had become stays,
// and an instance made afterwards takes a slot of its own.
TEST_F(Fixture, ApplyPutsBackTheSavedRoomWhateverItBecameSince) {
    TypeId a = type("A", box64), b = type("B", box16);
    reg.on(a, alarm_ev(2), [](World& w, Id self, Id) { log_as("alarm", w, self); });
    std::vector<Placement> p;
    for (int i = 0; i < 6; ++i) p.push_back({i % 2 ? b : a, 10.0 * i, 0});
    room("R", p);

    struct Case {
        const char* since;
        std::function<void(World&, const std::vector<Id>&)> change;
        bool unknown_type_saved = false;  // the third saved instance's type is one this game lacks
    };
    const std::vector<Case> cases = {
        {"grown past a pool chunk, with variables on other instances",
         [&](World& w, const std::vector<Id>& ids) {
             w.destroy(ids[0]);
             w.at(ids[3]).set_var("late", 2);
             w.at(ids[1]).set_var("kept", 5);
             for (int i = 0; i < 300; ++i) w.at(w.create(i % 3 ? a : b, 1000.0 + i, 0)).set_var("new", i);
         }},
        {"emptied", [&](World& w, const std::vector<Id>& ids) { for (Id id : ids) w.destroy(id); }},
        {"saved with a type this game lacks, over a grown room",
         [&](World& w, const std::vector<Id>&) { for (int i = 0; i < 40; ++i) w.at(w.create(a, 500.0 + i, 0)).set_alarm(2, 1); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        g_log.clear();
        auto w = world();
        const std::vector<Id> ids = w->all_instances();
        w->at(ids[1]).set_var("kept", 1);
        w->at(ids[2]).set_alarm(2, 2);
        Snapshot saved = w->snapshot();
        if (c.unknown_type_saved) InstanceAccess::type(saved.instances[2]) = reg.type_count();
        c.change(*w, ids);
        const std::vector<Id> before = w->all_instances();
        ASSERT_TRUE(w->apply(saved));

        std::vector<double> xs, want_xs = {0, 10, 20, 30, 40, 50};
        if (c.unknown_type_saved) want_xs.erase(want_xs.begin() + 2);
        for (Id id : w->all_instances()) xs.push_back(w->at(id).x());
        EXPECT_EQ(xs, want_xs);
        EXPECT_EQ(w->count(a), c.unknown_type_saved ? 2 : 3);
        EXPECT_EQ(w->count(b), 3);
        for (Id id : before) EXPECT_FALSE(w->exists(id));
        for (Id id : w->all_instances()) {
            const Instance& in = w->at(id);
            EXPECT_EQ(in.vars().size(), in.x() == 10 ? 1u : 0u) << "at " << in.x();
            EXPECT_EQ(in.var("kept"), in.x() == 10 ? 1 : 0);
        }
        Id made = w->create(b, 99, 0);
        xs.clear();
        for (Id id : w->all_instances()) xs.push_back(w->at(id).x());
        want_xs.push_back(99);
        EXPECT_EQ(xs, want_xs);
        EXPECT_TRUE(w->at(made).vars().empty());
        w->frame();
        w->frame();
        const std::vector<std::string> fired = {"alarm:A"};
        EXPECT_EQ(g_log, c.unknown_type_saved ? std::vector<std::string>{} : fired);
    }
}

// A world that has made no instance yet (its room is empty) takes a saved
// room whole: its instances are listed by type, in creation order.
TEST_F(Fixture, AWorldThatHasMadeNothingYetTakesASavedRoom) {
    TypeId a = type("A", box64), b = type("B", box16);
    room("Empty", {});
    room("Full", {{a, 0, 0}, {b, 10, 0}, {a, 20, 0}});
    const Snapshot saved = world(1)->snapshot();
    auto w = world(0);
    ASSERT_EQ(w->all_instances().size(), 0u);
    ASSERT_TRUE(w->apply(saved));
    std::vector<double> xs;
    for (Id id : w->instances_of(a)) xs.push_back(w->at(id).x());
    EXPECT_EQ(xs, (std::vector<double>{0, 20}));
    EXPECT_EQ(w->instances_of(b).size(), 1u);
}

TEST_F(Fixture, GravityIsAddedBeforeTheMove) {
    TypeId a = type("A", box64);
    room("R1", {{a, 0, 0}});
    auto w = world();
    Instance& in = w->at(w->instances_of(a)[0]);
    in.set_vspeed(-25);
    in.set_gravity(270, 3.5);
    w->frame();
    EXPECT_EQ(in.y(), -21.5);
    EXPECT_EQ(in.yprevious(), 0);
    in.set_gravity(270, -2.5);
    w->frame();
    EXPECT_EQ(in.vspeed(), -24);
}

TEST_F(Fixture, TheSameRoomAndInputGiveTheSameTrace) {
    TypeId a = type("A", box16);
    TypeId b = type("B", box16, true);
    reg.on(a, Ev::Create, [](World& w, Id s, Id) { w.at(s).set_motion(w.random(360), 1 + w.random(5)); });
    reg.on(a, Ev::Step, [](World& w, Id s, Id) {
        if (w.irandom(20) == 0) w.create(w.at(s).type(), w.at(s).x(), w.at(s).y());
    });
    reg.on_collision(a, b, [](World& w, Id s, Id) { w.at(s).set_direction(w.at(s).direction() + 90); });
    std::vector<Placement> p;
    for (int i = 0; i < 30; ++i) p.push_back({i % 2 ? a : b, static_cast<double>(i * 20 % 300), static_cast<double>(i * 37 % 200)});
    room("R1", p);
    auto run = [&] {
        auto w = world();
        std::string all;
        for (int i = 0; i < 60; ++i) {
            w->frame();
            all += trace_frame(*w, nullptr);
        }
        return all;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Fixture, ServiceCallsAreRecordedInOrder) {
    TypeId a = type("A", box64);
    reg.on(a, Ev::Step, [](World& w, Id, Id) {
        w.sound_play("MUERTE_01");
        w.sound_stop(10);
        w.advert_show();
        w.haptic(40);
        w.firework(1.5, 2, Effect::Large, 255);
        w.open_url("https://example.org/a\"b");
    });
    room("R1", {{a, 0, 0}});
    auto w = world();
    w->add_sound({"MUERTE_01", 10, 3});
    w->frame();
    std::vector<std::string> want = {
        R"({"sound":"play","name":"MUERTE_01","loop":false})",
        R"({"sound":"stop","number":10})",
        R"({"advert":"show"})",
        R"({"haptic":40})",
        R"({"effect":"firework","x":1.5,"y":2,"size":"large","colour":255})",
        R"({"url":"https://example.org/a\"b"})"};
    EXPECT_EQ(w->frame_events(), want);
}

TEST(HeadlessServicesTest, SoundsPlayForTheirLengthAndLoopsUntilStopped) {
    HeadlessServices s;
    s.sound_play({"MUERTE_01", 10, 2}, false);
    s.sound_play({"INTRO", 11, 2}, true);
    EXPECT_TRUE(s.sound_playing(10));
    s.frame_end();
    s.frame_end();
    EXPECT_FALSE(s.sound_playing(10));
    EXPECT_TRUE(s.sound_playing(11));
    s.sound_stop(11);
    EXPECT_FALSE(s.sound_playing(11));
}

TEST(Colour, HsvGivesBgrIntegers) {
    EXPECT_EQ(hsv_colour(0, 255, 255), 255);           // red
    EXPECT_EQ(hsv_colour(0, 0, 255), 0xFFFFFF);        // white
    EXPECT_EQ(hsv_colour(170, 255, 255), 0xFF0000);    // blue, in the high byte
}

namespace {

struct Lcg {
    uint64_t seed = 12345;
    double operator()(int n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>((seed >> 33) % static_cast<uint64_t>(n));
    }
};

// Position tests with the probe's box at many places in [x0, x0 + 300) x
// [-40, 760), each against a look at every instance.
void expect_tests_match_a_walk(World& w, Id pr, double x0, Lcg& next, const std::string& when) {
    for (int k = 0; k < 1500; ++k) {
        const double x = x0 + next(300) + next(2) * 0.5, y = -40 + next(800);
        const World::Box pb = *w.box_at(w.at(pr), x, y);
        bool any = false, solid = false;
        std::vector<Id> under;
        for (Id id : w.all_instances()) {
            const World::Box b = *w.box(w.at(id));
            if (id != pr && b.overlaps(pb)) {
                any = true;
                solid = solid || w.at(id).solid();
            }
            if (b.l <= x && x < b.r && b.t <= y && y < b.b) under.push_back(id);
        }
        ASSERT_EQ(w.meeting_at(pr, x, y, kNoType), any) << when << " at " << x << "," << y;
        ASSERT_EQ(w.solid_at(pr, x, y), solid) << when << " at " << x << "," << y;
        ASSERT_EQ(w.at_point(x, y), under) << when << " at " << x << "," << y;
    }
}

// A column holding more boxes than a plain bin is searched through a tree of
// boxes, the solid ones apart: every position test there must find exactly
// what a look at every instance finds, before and after some of them move or
// change.
TEST_F(Fixture, PositionTestsInACrowdedColumnFindWhatALookAtEveryInstanceFinds) {
    TypeId big = type("Big", box64, true), small = type("Small", box16), probe = type("Probe", box16);
    Lcg next;
    std::vector<Placement> p;
    for (int i = 0; i < 1200; ++i) p.push_back({i % 3 ? small : big, 256 + next(128) + next(4) * 0.25, next(700)});
    for (int i = 0; i < 100; ++i) p.push_back({big, 300, 300});  // a stack, all at one place
    p.push_back({probe, 0, 0});
    room("R", p);
    auto w = world();
    const Id pr = w->instances_of(probe)[0];
    auto check = [&](const char* when) { expect_tests_match_a_walk(*w, pr, 180, next, when); };
    check("as placed");
    std::vector<Id> all = w->instances_of(big);
    for (size_t i = 0; i < all.size(); i += 7) w->at(all[i]).set_position(256 + next(128), next(700));
    check("after some moved");
    // More moved than the index lists before it rebuilds, none of them solid
    // (solid tests go on without a rebuild), then some of them made solid.
    std::vector<Id> smalls = w->instances_of(small);
    ASSERT_GT(smalls.size(), SpatialGrid::kMaxDirty);
    for (Id id : smalls) w->at(id).set_position(256 + next(128), next(700));
    check("after many non-solid ones moved");
    for (size_t i = 0; i < smalls.size(); i += 5) w->at(smalls[i]).set_solid(true);
    check("after some of those became solid");
}

// The motion phase moves only the instances whose bins changed, and the index
// is built anew once the level has scrolled past the bins it had. A level
// scrolling left (a crowded stack in it for a while), a few pieces that stay or fall, and
// pieces removed, made and reshaped every few frames, and a change of speed:
// the tests still
// find what a look at every instance finds, all the way past that point.
TEST_F(Fixture, PositionTestsFollowAScrollingLevelFrameByFrame) {
    TypeId block = type("Block", box64, true), piece = type("Piece", box16), still = type("Still", box64, true);
    TypeId faller = type("Faller", box16), probe = type("Probe", box16), marker = type("Marker", box16);
    auto scroll = [](World& w, Id self, Id) { w.at(self).set_motion(180, 15); };
    reg.on(block, Ev::Create, scroll);
    reg.on(piece, Ev::Create, scroll);
    reg.on(marker, Ev::Create, scroll);
    reg.on(faller, Ev::Create, [](World& w, Id self, Id) { w.at(self).set_gravity(270, 0.5); });
    Lcg next;
    std::vector<Placement> p;
    for (int i = 0; i < 400; ++i) p.push_back({block, i * 64.0, 640});
    for (int i = 0; i < 200; ++i) p.push_back({piece, 300 + next(20000) + next(4) * 0.25, next(600)});
    p.push_back({marker, 2000, 0});
    for (int i = 0; i < 100; ++i) p.push_back({block, 2000 + i * 0.5, 300});  // a stack, all at one place
    for (int i = 0; i < 20; ++i) p.push_back({still, next(3000), next(600)});
    for (int i = 0; i < 20; ++i) p.push_back({faller, next(3000), -next(2000)});
    p.push_back({probe, 0, 0});
    room("R", p);
    auto w = world();
    const Id pr = w->instances_of(probe)[0];
    const Id stack = w->instances_of(marker)[0];
    std::vector<Id> stacked = w->instances_of(block);
    stacked.erase(stacked.begin(), stacked.end() - 100);
    const double cells_past_the_slack = (SpatialGrid::kSlack + 8) * SpatialGrid::kCell;
    for (int f = 1; w->at(stack).x() > 2000 - cells_past_the_slack; ++f) {
        w->frame();
        // Pieces go, and new ones come, between frames as in a handler.
        const std::vector<Id> pieces = w->instances_of(piece);
        w->destroy(pieces[static_cast<size_t>(next(static_cast<int>(pieces.size())))]);
        const Id made = w->create(piece, w->at(stack).x() + next(600), next(600));
        if (f >= 300) w->at(made).set_motion(180, 10.4);
        if (f % 3 == 0) w->at(w->instances_of(piece)[0]).set_position(w->at(stack).x(), next(600));
        if (f % 5 == 0) {  // a piece grows, or turns round, where it is
            const std::vector<Id> now = w->instances_of(piece);
            w->at(now[static_cast<size_t>(next(static_cast<int>(now.size())))]).set_scale(next(2) ? 12 : -9, 1);
        }
        if (f == 200) {  // the stack goes: no bin is crowded from here on
            for (Id id : stacked) w->destroy(id);
        }
        if (f == 300) {  // the level changes speed, to one whose sums round
            for (TypeId t : {block, piece, marker}) {
                for (Id id : w->instances_of(t)) w->at(id).set_motion(180, 10.4);
            }
        }
        if (f % 40 != 1) continue;
        const std::string when = "frame " + std::to_string(f);
        expect_tests_match_a_walk(*w, pr, w->at(stack).x() - 150, next, when + " at the stack");
        expect_tests_match_a_walk(*w, pr, next(3000), next, when + " at the still pieces");
        if (HasFatalFailure()) return;
    }
}

} // namespace

// Pieces at rest (a one-frame sprite at frame 0, one frame a frame) are left
// out of the animation walk; each change that makes one animate brings it
// back, and the animation-end handlers still run in creation order.
TEST_F(Fixture, AnimationTakesUpEveryInstanceThatStartsToAnimate) {
    SpriteDef s;
    s.name = "four";
    s.frames = 4;
    const SpriteId four = reg.add_sprite(s);
    const TypeId still = type("Still", box64);
    const TypeId ends = type("Ends", box64);
    reg.on(ends, Ev::AnimationEnd, [](World& w, Id self, Id) { log_as("end " + std::to_string(self.slot), w, self); });
    room("R", {{ends, 0, 0}, {still, 0, 0}, {still, 0, 0}, {still, 0, 0}, {still, 0, 0}, {ends, 0, 0}});
    auto w = world();
    const std::vector<Id> all = w->all_instances();
    w->frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"end 0:Ends", "end 5:Ends"}));
    for (Id id : all) EXPECT_EQ(w->at(id).image_index(), 0);
    w->at(all[1]).set_image_speed(0.5);
    w->at(all[2]).set_image_index(0.25);
    w->at(all[3]).set_sprite(four);
    w->change_type(all[4], ends);
    w->at(all[5]).set_image_speed(0);
    g_log.clear();
    w->frame();
    EXPECT_EQ(w->at(all[1]).image_index(), 0.5);
    EXPECT_EQ(w->at(all[2]).image_index(), 0.25);
    EXPECT_EQ(w->at(all[3]).image_index(), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"end 0:Ends", "end 4:Ends"}));
    w->frame();
    EXPECT_EQ(w->at(all[1]).image_index(), 0);  // wrapped round its one frame
    EXPECT_EQ(w->at(all[3]).image_index(), 2);
}

// A type's instances come in creation order whatever removals and changes of
// type reordered the world's lists in between.
TEST_F(Fixture, InstancesOfATypeComeInCreationOrderAfterRemovalsAndChanges) {
    const TypeId a = type("A", box16), b = type("B", box16);
    auto w = world();
    std::vector<Id> made;
    for (int i = 0; i < 6; ++i) made.push_back(w->create(a, i, 0));
    w->destroy(made[1]);
    EXPECT_EQ(w->instances_of(a), (std::vector<Id>{made[0], made[2], made[3], made[4], made[5]}));
    w->change_type(made[2], b);
    w->destroy(made[0]);
    w->change_type(made[2], a);  // back, behind younger ones in the list
    const Id late = w->create(a, 9, 0);
    EXPECT_EQ(w->instances_of(a), (std::vector<Id>{made[2], made[3], made[4], made[5], late}));
    w->destroy(made[3]);
    EXPECT_EQ(w->instances_of(a), (std::vector<Id>{made[2], made[4], made[5], late}));
    EXPECT_TRUE(w->instances_of(b).empty());
}
