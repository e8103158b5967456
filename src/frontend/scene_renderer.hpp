// Draws the world into the logical screen: tile layers and sprites in sorting order as the live
// camera rig frames them, then the darkness layer of the 2D lights over them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "frontend/sprite_textures.hpp"

namespace gf {

class World;
class Object;
class Sprite;
class TileLayer;
class Light;
class CameraRig;
struct TypeInfo;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer() { close(); }

  // Creates the light map and the light's falloff texture.
  bool open(SDL_Renderer* r, std::string* error);
  void close();

  // Draws into the current render target, which is the logical screen.
  void draw(SDL_Renderer* r, const World& world, SpriteTextures& sprites);

  // What the last draw showed (for tests of the frontend and for pointer mapping).
  const CameraView& view() const { return view_; }
  int sprites_drawn() const { return sprites_drawn_; }
  int lights_drawn() const { return lights_drawn_; }

 private:
  struct Item {
    int order;
    std::uint32_t sequence;
    const void* component;
    bool tiles;
  };
  void collect(const Object& o);
  void draw_sprite(SDL_Renderer* r, const Sprite& s, SpriteTextures& sprites,
                   const WorldToScreen& m);
  void draw_tiles(SDL_Renderer* r, const TileLayer& t, SpriteTextures& sprites,
                  const WorldToScreen& m);
  void draw_lights(SDL_Renderer* r, const WorldToScreen& m);
  void warn_missing(const std::string& sheet);

  const TypeInfo* sprite_type_ = nullptr;
  const TypeInfo* tiles_type_ = nullptr;
  const TypeInfo* light_type_ = nullptr;
  const TypeInfo* rig_type_ = nullptr;

  std::vector<Item> items_;
  std::vector<const Light*> lights_;
  const CameraRig* rig_ = nullptr;
  CameraView view_;
  std::uint32_t sequence_ = 0;
  int sprites_drawn_ = 0, lights_drawn_ = 0;

  SDL_Texture* light_map_ = nullptr;
  SDL_Texture* falloff_ = nullptr;
  std::unordered_set<std::string> warned_;
};

}  // namespace gf
