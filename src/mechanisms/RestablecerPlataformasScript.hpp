// Puts a fresh moving platform at its spawn point when the level starts and again when the scene
// asks (after a revival), so that a platform lost with the hero is there once more.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

class RestablecerPlataformasScript : public Component {
 public:
  Template Plataforma1;         // the platform's template, switched on while the hero lives
  ObjectRef PuntoDeGeneracion;  // where each clone appears
  ObjectRef Player;             // looked up every frame: the active object tagged "Player"

  static void describe(TypeBuilder<RestablecerPlataformasScript>& t);
  void on_first_frame() override;
  void on_frame() override;

  // Bound in the scene.
  void VolverActivarLasPlataformas();
};

}  // namespace gf::game
