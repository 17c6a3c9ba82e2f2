// Runs one room of the game without a window and prints every frame as a
// JSON line. See docs/roomsim.md.
#include "objects/game.h"
#include "objects/slots.h"
#include "platform/core/file.h"
#include "platform/core/input_script.h"
#include "platform/core/room.h"
#include "platform/core/disk_slot_store.h"
#include "platform/core/services.h"
#include "platform/core/trace.h"
#include "platform/headless/headless_services.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: roomsim ROOM [--frames N] [--input FILE] [--trace TYPE,TYPE,...|all] [--data-dir DIR]\n"
    "Runs ROOM (a room name, or a path to a room file) headless and prints every frame as a JSON line.\n"
    "See docs/roomsim.md.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Standard output as it stands: a write or the final flush that failed (a
// full disk, a closed pipe) makes the run a failure, since what was asked
// for never arrived.
int g_write_error = 0;  // errno of the first write that failed

int finish_output(int ok_status) {
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed && !g_write_error) g_write_error = errno;
    if (flushed && !std::ferror(stdout)) return ok_status;
    std::fprintf(stderr, "roomsim: cannot write to standard output: %s\n",
                 std::strerror(g_write_error ? g_write_error : EIO));
    return 4;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string room_arg = argv[1];
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(kUsage, stdout);
            return finish_output(0);
        }
    }
    long long frames = 60;
    std::string input_path, trace = "all", data_dir;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--frames" && value(v)) {
            char* end = nullptr;
            frames = std::strtoll(v.c_str(), &end, 10);
            if (*end || frames < 0) {
                std::fprintf(stderr, "roomsim: --frames takes a whole number, not '%s'\n", v.c_str());
                return 2;
            }
        } else if (a == "--input" && value(v)) {
            input_path = v;
        } else if (a == "--trace" && value(v)) {
            trace = v;
        } else if (a == "--data-dir" && value(v)) {
            data_dir = v;
        } else {
            return usage();
        }
    }

    eng::Registry& reg = game::registry();

    // The game's rooms, with a room file given by path added (or put in
    // place of the game's room of the same name).
    std::vector<eng::RoomDef> rooms;
    std::string err;
    std::string dir = game::asset_dir() + "/rooms";
    bool is_path = room_arg.find('/') != std::string::npos || room_arg.ends_with(".room");
    if (!eng::load_room_list(reg, dir, rooms, err)) {
        if (!is_path) {
            std::fprintf(stderr, "roomsim: %s\n", err.c_str());
            return 1;
        }
        rooms.clear();
    }
    int start = -1;
    if (is_path) {
        eng::RoomDef r;
        if (!eng::load_room_file(reg, room_arg, r, err)) {
            std::fprintf(stderr, "roomsim: %s\n", err.c_str());
            return 1;
        }
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i].name == r.name) {
                rooms[i] = r;
                start = static_cast<int>(i);
            }
        }
        if (start < 0) {
            rooms.push_back(r);
            start = static_cast<int>(rooms.size()) - 1;
        }
    } else {
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i].name == room_arg) start = static_cast<int>(i);
        }
        if (start < 0) {
            std::fprintf(stderr, "roomsim: the game has no room named '%s'\n", room_arg.c_str());
            return 1;
        }
    }

    eng::InputScript script;
    if (!input_path.empty()) {
        std::string why;
        const std::optional<std::string> text = eng::read_file(input_path, eng::kInputText, why);
        if (!text) {
            std::fprintf(stderr, "roomsim: %s: %s\n", input_path.c_str(), why.c_str());
            return 1;
        }
        if (!eng::parse_input_script(*text, input_path, script, err)) {
            std::fprintf(stderr, "roomsim: %s\n", err.c_str());
            return 1;
        }
    }

    std::vector<bool> traced;
    bool trace_all = trace == "all";
    if (!trace_all) {
        traced.assign(static_cast<size_t>(reg.type_count()), false);
        std::stringstream ss(trace);
        std::string name;
        while (std::getline(ss, name, ',')) {
            if (name.empty()) continue;
            eng::TypeId t = reg.find(name);
            if (t == eng::kNoType) {
                std::fprintf(stderr, "roomsim: --trace names an unknown object type '%s'\n", name.c_str());
                return 1;
            }
            traced[static_cast<size_t>(t)] = true;
        }
    }

    eng::HeadlessServices services;
    auto world = game::make_world(services, std::move(rooms));
    world->drawing = false;
    eng::DiskSlotStore store(data_dir.empty() ? eng::DiskSlotStore::default_dir(game::kAppName) : data_dir, reg,
                             "roomsim");
    store.lock();  // as the game does: a folder in use elsewhere is read, not written
    world->set_slot_store(game::slot::kGame, &store);

    std::string line;
    // False once a write has failed: the run stops there.
    auto emit = [&] {
        line = eng::trace_frame(*world, trace_all ? nullptr : &traced);
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size()) return true;
        g_write_error = errno;
        return false;
    };
    world->start(start);
    bool written = emit();
    static const std::vector<eng::InputEvent> none;
    for (long long f = 1; written && f <= frames && !world->ended(); ++f) {
        auto it = script.find(static_cast<uint64_t>(f));
        world->frame(it == script.end() ? none : it->second);
        written = emit();
    }
    // The frames are all out, but a save the run made was refused.
    return finish_output(store.refused_writes() > 0 ? 3 : 0);
}
