/*
 * Enters the sprite, flipbook, tile layer, light and camera components in the given registry, each
 * under a text name equal to its class name.
 */
#include "engine/render/render_types.hpp"

#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/tile_layer.hpp"

namespace gf {

void register_render_types(Registry& r) {
  r.add<Sprite>("Sprite");
  r.add<SpriteFlipbook>("SpriteFlipbook");
  r.add<TileLayer>("TileLayer");
  r.add<Light>("Light");
  r.add<CameraRig>("CameraRig");
  r.add<VirtualCamera>("VirtualCamera");
}

}  // namespace gf
