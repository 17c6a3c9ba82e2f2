// The art and window tests paint the game's own looks, as the game does:
// the table is handed over while the test program starts, before any test.
#include "objects/looks.h"

namespace {
[[maybe_unused]] const bool kLooksInUse = (gfx::use_looks(game::looks()), true);
} // namespace
