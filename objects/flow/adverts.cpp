// The advert object's own handlers. The normal cube, the death marker and
// the coin buttons run one of them right before they ask the advert service
// to load or show an interstitial; each makes sure the service has been set
// up with the game's advert unit first, so a load or a show never reaches a
// service that was never initialised. Setting it up again with the same
// unit is harmless to the service.
#include "objects/common.h"
#include "objects/flow/settings_values.h"

namespace game {
namespace {

void ready_adverts(World& w, Id, Id) { w.advert_init(settings::kAdvertUnit); }

} // namespace

GAME_FAMILY(adverts) {
    // Declared by the advert_parent family; only handlers are added here.
    const TypeId parent = reg.id(name::kAdvertParent);
    reg.on(parent, eng::Ev::Create, &ready_adverts);                         // normal cube, death marker
    reg.on(parent, eng::inst_released(eng::Button::Left), &ready_adverts);  // final-coin, restarting coin
    reg.on(parent, eng::alarm_ev(0), &ready_adverts);                        // free-coin button
}

} // namespace game
