// Form-change portals. Each portal turns the avatar into one fixed form, its
// target, in one of two styles:
//   - player-changing: the portal goes and the form becomes the target where
//     it is, keeping its motion;
//   - self-changing: the form goes and the portal becomes the target where
//     the portal stands, keeping the portal's leftward scroll motion.
// A portal answers every trigger form but its own target (and, for three
// portals, one more form). All of it is the table below; one handler reads it.
#include "objects/level/portals.h"

#include "objects/common.h"

#include <algorithm>
#include <string_view>

namespace game {
namespace {

using Style = PortalRule::Style;

constexpr Style kPlayer = Style::PlayerChanging;
constexpr Style kSelf = Style::SelfChanging;

constexpr PortalRule kPortals[] = {
    {"C_NORMAL", name::kCube, kPlayer},
    {"C_ANTINORMAL", name::kAntiCube, kPlayer},
    {"C_NORMAL_PEQUE", name::kMiniCube, kPlayer},
    {"C_ANTINORMAL_PEQUE", name::kMiniAntiCube, kPlayer},
    {"C_UFO_NORMAL", name::kSaucer, kPlayer},
    {"C_UFO_ANTINORMAL", name::kAntiSaucer, kPlayer},
    {"C_UFO_PEQUE", name::kMiniSaucer, kPlayer},
    {"C_UFO_ANTIPEQUE", name::kMiniAntiSaucer, kPlayer},
    {"O_FLECHITA", name::kWave, kSelf},
    {"O_ANTIFLECHA", name::kAntiWave, kSelf},
    {"object170", name::kSteepWave, kSelf},
    {"object184", name::kSteepestWave, kSelf},
    {"O_BOLA_GRAVITY", name::kGravityBall, kPlayer, name::kAntiGravityBall},
    {"object185", name::kDownSwitcher, kPlayer, name::kUpSwitcher, name::kUpSwitcher},
    // The rising state passes its own base form's portal; the up-pulled
    // pair's diving state has no such exception and becomes object297.
    {"object149", name::kHoldForm, kPlayer, name::kHoldFormHeld},
    {"object186", name::kAntiHoldForm, kPlayer},
    {"NAVE_NORMAL", name::kShip, kPlayer},
    {"NAVE_ALREVES_XD", name::kAntiShip, kPlayer},
    {"C_EYES", name::kEyes, kSelf},
};

constexpr const char* kGravityBalls[] = {name::kGravityBall, name::kAntiGravityBall};

// A rule with its names looked up.
struct Portal {
    TypeId target;
    Style style;
    TypeId remap_to;
    std::vector<TypeId> remapped;  // partners that become remap_to

    TypeId target_for(TypeId form) const {
        return std::find(remapped.begin(), remapped.end(), form) != remapped.end() ? remap_to : target;
    }
};

// Neither step runs a create or destroy handler: a NORMAL made here asks for
// no advert, an eyes form made here is not brought to rest. The engine calls
// this only while the portal is still of its type and meets one of its
// partners, so a portal that already became its form, or a form another
// portal already changed, is left alone.
void touch(World& w, Id self, Id other, const Portal& p) {
    const eng::Instance* form = w.get(other);
    if (form == nullptr || !w.exists(self)) return;
    const TypeId target = p.target_for(form->type());
    if (p.style == Style::PlayerChanging) {
        w.destroy(self);
        w.change_type(other, target);
    } else {
        w.destroy(other);
        w.change_type(self, target);
    }
}

} // namespace

GAME_GROUPS(portals) {
    for (const PortalRule& r : kPortals) {
        add_to_group(reg, group::kPortals, {r.portal});
        // The eyes portal is where the eyes section begins.
        if (std::string_view(r.target) == name::kEyes) add_to_group(reg, group::kSections, {r.portal});
    }
}

GAME_FAMILY(portals) {
    for (const PortalRule& r : kPortals) {
        Portal p{reg.id(r.target), r.style, r.remap_to ? reg.id(r.remap_to) : eng::kNoType, {}};
        if (r.remap_to) {
            for (const char* ball : kGravityBalls) p.remapped.push_back(reg.id(ball));
        }
        const TypeId passes = r.also_passes ? reg.id(r.also_passes) : eng::kNoType;
        // Named after the form it makes, which its own family labelled in
        // the first round.
        reg.define(r.portal).label = reg.label(reg.id(r.target)) + " portal";
        const TypeId portal = reg.id(r.portal);
        scroll_with_level(reg, portal);
        const eng::Handler answer = eng::bind<&touch>(reg.keep(std::move(p)));
        // Every trigger form but the target (and the one it passes) is a partner.
        for (TypeId f : group_of(reg, group::kTriggerForms)) {
            if (f != reg.id(r.target) && f != passes) reg.on_collision(portal, f, answer);
        }
    }
}

std::span<const PortalRule> portal_rules() { return kPortals; }

} // namespace game
