// The game's component types, registered once at program start (before any scene loads).
#pragma once

namespace gf {
class Registry;
}

namespace gf::game {
// Idempotent: the app and the tests both call it.
void register_types(Registry& registry);
}  // namespace gf::game
