// Which of the game's sprites wears which look. The recipes and their
// painting are the art's (platform/art/); the choice of look per sprite is
// the game's, beside the types it dresses. Whoever paints hands this table
// to the art first: gfx::use_looks(game::looks()).
#pragma once

#include "platform/art/looks.h"

namespace game {

const gfx::LookTable& looks();

} // namespace game
