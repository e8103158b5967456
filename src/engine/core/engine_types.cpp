// The engine's own component types, registered before the game's.
#include "engine/core/registry.hpp"

namespace gf {

// Each engine module adds its types here as it grows (bodies, shapes, animators, UI, audio).
void register_engine_types(Registry& r) {
  (void)r;
}

}  // namespace gf
