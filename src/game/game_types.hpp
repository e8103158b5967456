// The game's component types, registered once at program start (before any scene loads).
#pragma once

namespace gf {
class Registry;
}

namespace gf::game {
// Every folder of the game at once; a second call does nothing (the app and the tests both call
// it).
void register_types(Registry& registry);

// One per folder, each in that folder's *_types.cpp, lines kept sorted.
void register_economy_types(Registry& registry);
void register_enemies_types(Registry& registry);
void register_flow_types(Registry& registry);
void register_language_types(Registry& registry);
void register_mechanisms_types(Registry& registry);
void register_player_types(Registry& registry);
void register_presentation_types(Registry& registry);
}  // namespace gf::game

namespace gf::demo {
// The sample scene's components, apart from the game's; a second call does nothing.
void register_demo_types(Registry& registry);
}  // namespace gf::demo
