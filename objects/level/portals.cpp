// Form-change portals. Each portal turns the avatar into one fixed form, its
// target, in one of two styles:
//   - player-changing: the portal goes and the form becomes the target where
//     it is, keeping its motion;
//   - self-changing: the form goes and the portal becomes the target where
//     the portal stands, keeping the portal's leftward scroll motion.
// A portal answers every trigger form but its own target (and, for three
// portals, one more form). All of it is the table below; one handler reads it.
#include "objects/common.h"

#include <algorithm>

namespace game {
namespace {

enum class Style { PlayerChanging, SelfChanging };

struct PortalRule {
    const char* portal;
    const char* target;
    Style style;
    const char* also_passes = nullptr;   // a second form the portal ignores
    const char* remap_to = nullptr;      // the gravity balls become this instead
};

constexpr Style kPlayer = Style::PlayerChanging;
constexpr Style kSelf = Style::SelfChanging;

constexpr PortalRule kPortals[] = {
    {"C_NORMAL", "NORMAL", kPlayer},
    {"C_ANTINORMAL", "ANTI_NORMAL", kPlayer},
    {"C_NORMAL_PEQUE", "ROBOT_VERSION_3", kPlayer},
    {"C_ANTINORMAL_PEQUE", "object289", kPlayer},
    {"C_UFO_NORMAL", "object48", kPlayer},
    {"C_UFO_ANTINORMAL", "nave_locasss", kPlayer},
    {"C_UFO_PEQUE", "object290", kPlayer},
    {"C_UFO_ANTIPEQUE", "object300", kPlayer},
    {"O_FLECHITA", "object25", kSelf},
    {"O_ANTIFLECHA", "object228", kSelf},
    {"object170", "object168", kSelf},
    {"object184", "object291", kSelf},
    {"O_BOLA_GRAVITY", "GRAVITY_READY_1", kPlayer, "GRAVITY_READY_2"},
    {"object185", "object295", kPlayer, "object292", "object292"},
    // The rising state passes its own base form's portal; the up-pulled
    // pair's diving state has no such exception and becomes object297.
    {"object149", "object148", kPlayer, "object294"},
    {"object186", "object297", kPlayer},
    {"NAVE_NORMAL", "object298", kPlayer},
    {"NAVE_ALREVES_XD", "object299", kPlayer},
    {"C_EYES", "eyes_0001", kSelf},
};

constexpr const char* kGravityBalls[] = {"GRAVITY_READY_1", "GRAVITY_READY_2"};

// A rule with its names looked up.
struct Portal {
    TypeId portal;
    TypeId target;
    Style style;
    TypeId remap_to;
    std::vector<TypeId> partners;  // sorted
    std::vector<TypeId> remapped;  // partners that become remap_to

    bool answers(TypeId form) const { return std::binary_search(partners.begin(), partners.end(), form); }
    TypeId target_for(TypeId form) const {
        return std::find(remapped.begin(), remapped.end(), form) != remapped.end() ? remap_to : target;
    }
};

template <class IdOf>
Portal resolve(const PortalRule& r, const std::vector<TypeId>& trigger_forms, IdOf id_of) {
    Portal p;
    p.portal = id_of(r.portal);
    p.target = id_of(r.target);
    p.style = r.style;
    p.remap_to = r.remap_to ? id_of(r.remap_to) : eng::kNoType;
    const TypeId passes = r.also_passes ? id_of(r.also_passes) : eng::kNoType;
    for (TypeId f : trigger_forms) {
        if (f != p.target && f != passes) p.partners.push_back(f);
    }
    std::sort(p.partners.begin(), p.partners.end());
    if (r.remap_to) {
        for (const char* ball : kGravityBalls) p.remapped.push_back(id_of(ball));
    }
    return p;
}

const Portal* portal_of(TypeId type) {
    static const std::vector<Portal> portals = [] {
        std::vector<Portal> v;
        for (const PortalRule& r : kPortals) {
            v.push_back(resolve(r, trigger_forms(), [](const char* n) { return T(n); }));
        }
        return v;
    }();
    for (const Portal& p : portals) {
        if (p.portal == type) return &p;
    }
    return nullptr;
}

// Neither step runs a create or destroy handler: a NORMAL made here asks for
// no advert, an eyes form made here is not brought to rest.
void touch(World& w, Id self, Id other) {
    const eng::Instance* portal = w.get(self);
    const eng::Instance* form = w.get(other);
    if (portal == nullptr || form == nullptr) return;
    // Both may have changed earlier in this collision phase (a portal that
    // already became its form, a form another portal already changed); only
    // a live portal meeting one of its partners acts.
    const Portal* p = portal_of(portal->type());
    if (p == nullptr || !p->answers(form->type())) return;
    const TypeId target = p->target_for(form->type());
    if (p->style == Style::PlayerChanging) {
        w.destroy(self);
        w.change_type(other, target);
    } else {
        w.destroy(other);
        w.change_type(self, target);
    }
}

} // namespace

GAME_FAMILY(portals) {
    for (const PortalRule& r : kPortals) {
        const Portal p = resolve(r, trigger_forms(), [&reg](const char* n) { return reg.id(n); });
        reg.define(r.portal);
        reg.on(p.portal, eng::Ev::Create, &start_scrolling);
        for (TypeId f : p.partners) reg.on_collision(p.portal, f, &touch);
    }
}

} // namespace game
