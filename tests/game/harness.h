// A tiny driver for game tests: a room written inline (or a room file), the
// game's object types, headless services, and input queued per frame; and
// the pieces every test writes its small rooms and reads its events with.
#pragma once

#include "objects/game.h"
#include "objects/names.h"
#include "objects/player/form_rules.h"
#include "platform/core/room.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A room's text: a 1280 by 720 room on background 0 with `body`'s
// placements. The room's name matters only where a test goes to it.
inline std::string room(const std::string& name, const std::string& body) {
    return "room " + name + "\nsize 1280 720\nbackground 0 0\n" + body;
}
inline std::string room(const std::string& body) { return room("T", body); }

// One placement line of a room's text.
inline std::string place(const std::string& type, double x, double y) {
    return type + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// How far a ground row reaches: under x 320 for 170 frames of scrolling at 15.
constexpr int kGroundRowEnd = 1280 + 1600;

// A row of ground pieces from x 0 to `end` with its top at y (read as a
// ceiling, its bottom is 64 lower).
inline std::string ground_row(int y, const char* piece = "O_PISO_01", int end = kGroundRowEnd) {
    std::string s;
    for (int x = 0; x <= end; x += 64) s += place(piece, x, y);
    return s;
}

// How many of a frame's trace events are `what`, and whether there is one.
inline int count_event(const std::vector<std::string>& events, const std::string& what) {
    return static_cast<int>(std::count(events.begin(), events.end(), what));
}
inline bool has_event(const std::vector<std::string>& events, const std::string& what) {
    return count_event(events, what) > 0;
}

class Sim {
public:
    // `room_text` is a room file's text ("room NAME\nsize W H\n...").
    // Extra rooms (e.g. a second room to go to) may follow in `others`.
    explicit Sim(const std::string& room_text, const std::vector<std::string>& others = {}) {
        std::vector<eng::RoomDef> rooms;
        for (const std::string* t : all_texts(room_text, others)) {
            eng::RoomDef r;
            std::string err;
            if (!eng::parse_room(game::registry(), *t, "<test room>", r, err)) {
                ADD_FAILURE() << err;
            }
            rooms.push_back(std::move(r));
        }
        start(std::move(rooms));
    }
    // Rooms already read (a room file with its layouts, from disk).
    explicit Sim(std::vector<eng::RoomDef> rooms) { start(std::move(rooms)); }

    eng::World& world() { return *w; }

    void press(eng::Key k) { queued.push_back({eng::InputEvent::Press, false, static_cast<int>(k)}); }
    void release(eng::Key k) { queued.push_back({eng::InputEvent::Release, false, static_cast<int>(k)}); }
    void press(eng::Button b) { queued.push_back({eng::InputEvent::Press, true, static_cast<int>(b)}); }
    void release(eng::Button b) { queued.push_back({eng::InputEvent::Release, true, static_cast<int>(b)}); }
    void point(double x, double y) {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Point;
        e.x = x;
        e.y = y;
        queued.push_back(e);
    }

    // Runs one frame with the queued input; returns that frame's events.
    const std::vector<std::string>& frame() {
        w->frame(queued);
        queued.clear();
        return w->frame_events();
    }
    void frames(int n) { for (int i = 0; i < n; ++i) frame(); }

    std::vector<eng::Instance*> all(const char* type) {
        std::vector<eng::Instance*> out;
        for (eng::Id id : w->instances_of(game::T(type))) out.push_back(w->get(id));
        return out;
    }
    // The one live instance of the type, or nullptr (and a failure) when
    // there are none or several.
    eng::Instance* one(const char* type) {
        auto v = all(type);
        if (v.size() != 1) {
            ADD_FAILURE() << "expected one " << type << ", found " << v.size();
            return nullptr;
        }
        return v[0];
    }
    int count(const char* type) { return w->count(game::T(type)); }
    // The one live instance of any of `types` (a form that changes among
    // them), or nullptr (and a failure) when there are none or several.
    template <size_t N>
    eng::Instance* one_of(const char* const (&types)[N]) {
        std::vector<eng::Instance*> v;
        for (const char* t : types)
            for (eng::Instance* in : all(t)) v.push_back(in);
        if (v.size() != 1) {
            ADD_FAILURE() << "expected one form of " << types[0] << "'s kind, found " << v.size();
            return nullptr;
        }
        return v[0];
    }

    eng::HeadlessServices svc;
    std::unique_ptr<eng::World> w;
    std::vector<eng::InputEvent> queued;

private:
    void start(std::vector<eng::RoomDef> rooms) {
        w = game::make_world(svc, std::move(rooms));
        w->drawing = false;
        w->start(0);
    }
    static std::vector<const std::string*> all_texts(const std::string& first,
                                                     const std::vector<std::string>& others) {
        std::vector<const std::string*> v{&first};
        for (const auto& o : others) v.push_back(&o);
        return v;
    }
};

// A click at (x, y): the left button pressed there in one frame and
// released in the next; returns the release frame's events.
inline std::vector<std::string> click(Sim& sim, double x, double y) {
    sim.point(x, y);
    sim.press(eng::Button::Left);
    sim.frame();
    sim.release(eng::Button::Left);
    return sim.frame();
}

// A form's death on a hazard, as every form but the cubes and the eyes
// dies: the form is gone, the one death marker stands at the room's origin
// sliding left at 6, and one large purple burst shows where the form stood.
inline void expect_died(Sim& sim, const std::string& form, double x, double y) {
    EXPECT_EQ(sim.count(form.c_str()), 0) << form << " is still there";
    const eng::Instance* m = sim.count(game::name::kDeathMarker) == 1 ? sim.one(game::name::kDeathMarker) : nullptr;
    EXPECT_NE(m, nullptr) << "not one death marker but " << sim.count(game::name::kDeathMarker);
    if (m != nullptr) {
        EXPECT_DOUBLE_EQ(m->x(), 0);
        EXPECT_DOUBLE_EQ(m->y(), 0);
        EXPECT_DOUBLE_EQ(m->speed(), 6);
        EXPECT_DOUBLE_EQ(m->direction(), 180);
    }
    const std::vector<eng::Effect>& effects = sim.w->effects();
    EXPECT_EQ(effects.size(), 1u);
    if (effects.size() != 1) return;
    EXPECT_DOUBLE_EQ(effects[0].x, x);
    EXPECT_DOUBLE_EQ(effects[0].y, y);
    EXPECT_EQ(effects[0].size, eng::Effect::Large);
    EXPECT_EQ(effects[0].colour, game::form::kPurple);
}

// No death: no marker and no effect (a form passed, landed, or the silent
// remover took it).
inline void expect_no_death(Sim& sim) {
    EXPECT_EQ(sim.count(game::name::kDeathMarker), 0);
    EXPECT_TRUE(sim.w->effects().empty());
}

// A type's name, and the name of an instance's type ("(gone)" for none).
inline std::string name_of(eng::TypeId t) { return game::registry().name(t); }
inline std::string name_of(const eng::Instance* in) { return in ? name_of(in->type()) : "(gone)"; }
// The name of the sprite an instance shows ("(none)" for none or no instance).
inline std::string sprite_of(const eng::Instance* in) {
    if (in == nullptr || in->sprite() == eng::kNoSprite) return "(none)";
    return game::registry().sprite(in->sprite()).name;
}
// The name of the room in play.
inline std::string room_of(Sim& sim) { return sim.w->room().name; }

} // namespace test
