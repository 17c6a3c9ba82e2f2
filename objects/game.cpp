#include "objects/game.h"

#include "objects/sounds.h"
#include "platform/audio/catalogue.h"
#include "platform/core/room.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace game {

namespace {

struct Family {
    const char* name;
    FamilyFn fn;
    FamilyRegistrar::Round round;
};

std::vector<Family>& families() {
    static std::vector<Family> list;
    return list;
}

[[noreturn]] void fatal(const std::string& what) {
    std::fprintf(stderr, "cube-cadence: %s\n", what.c_str());
    std::exit(1);
}

void load_sprite_sheets(eng::Registry& reg) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(asset_dir()) / "sprites";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> files;
    // Stepped without exceptions: a folder that cannot be listed is reported
    // like any asset that cannot be read.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".txt") files.push_back(it->path());
    }
    if (ec) fatal(dir.string() + ": cannot be listed: " + ec.message());
    std::sort(files.begin(), files.end());  // the same sprite ids in every run
    for (const auto& f : files) {
        std::string err;
        if (!eng::load_sprites(reg, f.string(), err)) fatal(err);
    }
}

bool g_building = false;

eng::Registry build() {
    g_building = true;
    eng::Registry reg;
    auto list = families();
    std::sort(list.begin(), list.end(), [](const Family& a, const Family& b) {
        if (a.round != b.round) return a.round < b.round;
        return std::string(a.name) < b.name;
    });
    load_sprite_sheets(reg);
    for (const Family& f : list) f.fn(reg);
    // A type without a sprite of its own takes the sprite of the same name.
    for (TypeId t = 0; t < reg.type_count(); ++t) {
        auto& d = reg.def(t);
        if (d.sprite == eng::kNoSprite) d.sprite = reg.find_sprite(d.name);
    }
    g_building = false;
    return reg;
}

} // namespace

FamilyRegistrar::FamilyRegistrar(const char* name, FamilyFn fn, Round round) {
    families().push_back({name, fn, round});
}

std::string asset_dir() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
#ifdef GAME_ASSET_DIR
    return GAME_ASSET_DIR;
#else
    return "assets";
#endif
}

eng::Registry& registry() {
    // A family works on the registry it is handed; asking for the finished
    // one from inside the build would never return.
    if (g_building) fatal("a family asked for the game registry while it is being built");
    static eng::Registry reg = build();
    return reg;
}

TypeId T(const char* name) { return registry().id(name); }

const std::vector<eng::SoundInfo>& sounds() {
    // Numbers are what stop and is-playing use; lengths in frames (read from
    // the scores, not rendered) let the headless back end answer is-playing
    // like the real one.
    static const std::vector<eng::SoundInfo> list = [] {
        std::vector<eng::SoundInfo> v;
        std::string dir = asset_dir() + "/songs";
        for (const sound::Entry& s : sound::all())
            v.push_back({s.name, s.number, audio::sound_length_frames(dir, s.name)});
        return v;
    }();
    return list;
}

const std::vector<eng::RoomDef>& rooms() {
    static const std::vector<eng::RoomDef> list = [] {
        std::vector<eng::RoomDef> v;
        std::string err;
        std::string dir = asset_dir() + "/rooms";
        if (!eng::load_room_list(registry(), dir, v, err)) fatal(err);
        return v;
    }();
    return list;
}

std::unique_ptr<World> make_world(eng::Services& services, std::vector<eng::RoomDef> rooms) {
    auto w = std::make_unique<World>(registry(), std::move(rooms), services);
    for (const auto& s : sounds()) w->add_sound(s);
    return w;
}

std::unique_ptr<World> make_world(eng::Services& services) { return make_world(services, rooms()); }

} // namespace game
