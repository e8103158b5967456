// The render model: what the engine and the game write for the frontend to draw (sprites, tile
// layers, lights, camera rigs). Headless; the frontend only reads it.
#pragma once

namespace gf {

class Registry;

// Registers Sprite, SpriteFlipbook, TileLayer, Light, CameraRig and VirtualCamera.
void register_render_types(Registry& r);

}  // namespace gf
