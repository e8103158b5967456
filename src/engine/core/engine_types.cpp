// The engine's own component types, registered before the game's.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui.hpp"

namespace gf {

// Each engine module adds its types here as it grows (bodies, shapes, animators, UI, audio).
void register_engine_types(Registry& r) {
  (void)r;
  register_anim_types(r);
  register_render_types(r);
  register_ui_types(r);
  register_audio_types(r);
  register_physics_types(r);
}

}  // namespace gf
