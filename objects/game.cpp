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
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());  // the same sprite ids in every run
    for (const auto& f : files) {
        std::string err;
        if (!eng::load_sprites(reg, f.string(), err)) fatal(err);
    }
}

// The registry while the families fill it, so that T() works inside a
// family (shared type lists are built from names there).
eng::Registry* g_building = nullptr;

eng::Registry build() {
    eng::Registry reg;
    g_building = &reg;
    auto list = families();
    std::sort(list.begin(), list.end(),
              [](const Family& a, const Family& b) { return std::string(a.name) < b.name; });
    load_sprite_sheets(reg);
    for (const Family& f : list) f.fn(reg);
    // A type without a sprite of its own takes the sprite of the same name.
    for (TypeId t = 0; t < reg.type_count(); ++t) {
        auto& d = reg.def(t);
        if (d.sprite == eng::kNoSprite) d.sprite = reg.find_sprite(d.name);
    }
    g_building = nullptr;
    return reg;
}

} // namespace

FamilyRegistrar::FamilyRegistrar(const char* name, FamilyFn fn) { families().push_back({name, fn}); }

std::string asset_dir() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
#ifdef GAME_ASSET_DIR
    return GAME_ASSET_DIR;
#else
    return "assets";
#endif
}

eng::Registry& registry() {
    if (g_building) return *g_building;  // a family asking while the build runs
    static eng::Registry reg = build();
    return reg;
}

TypeId T(const char* name) { return g_building ? g_building->id(name) : registry().id(name); }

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
