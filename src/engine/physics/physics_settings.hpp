// What the physics world takes from data/physics.json: gravity, which layers collide, and the
// named surface materials bodies can wear.
//
//   {"gravity": [0, -9.81],
//    "layers": {"ground": 6, "player": 8, "enemies": 9, "dead": 11},
//    "no_collision": [["enemies", "dead"], [11, 11]],
//    "materials": {"MateIce": {"friction": 0, "bounciness": 0}}}
//
// Every key is optional; a missing one keeps its default (gravity (0, -9.81), every layer pair
// colliding, no materials, no layer names). Scenes and maps may name a layer instead of its
// number; numbers stay accepted everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace gf {

// How a surface grips and bounces. A body without a material uses these defaults.
struct Material {
  float friction = 0.4f;
  float bounciness = 0.f;  // 0: no bounce, 1: keeps all its speed
  constexpr bool operator==(const Material&) const = default;
};

struct PhysicsSettings {
  Vec2 gravity{0.f, -9.81f};
  // Bit j of row i: layer i collides with layer j. Kept symmetric.
  std::array<std::uint32_t, 32> collides{};
  std::map<std::string, Material, std::less<>> materials;
  std::map<std::string, int, std::less<>> layer_names;

  PhysicsSettings() { collides.fill(~0u); }
  bool layers_collide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((collides[a] >> b) & 1u);
  }
  // Layers outside 0-31 are ignored.
  void set_layers_collide(int a, int b, bool collide);
  // The layer of that name, or -1.
  int layer(std::string_view name) const;
  // Null when there is no material of that name.
  const Material* material(std::string_view name) const;
};

// Parses the settings; `origin` names the file in errors. On failure `out` is left untouched and
// *error holds one line saying what to fix.
bool parse_physics_settings(std::string_view json, std::string_view origin, PhysicsSettings& out,
                            std::string* error);
// Reads and parses a file; a missing file is an error too.
bool load_physics_settings(const std::string& path, PhysicsSettings& out, std::string* error);

}  // namespace gf
