// Clones an effect (dust, sparks, a sound) at a point when an animation or a button asks, and
// removes it again after a while if told to.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

class InstantiateTemplate : public Component {
 public:
  Template templateObject;
  ObjectRef point;       // where the clone appears, unrotated
  float livingTime = 0;  // seconds until the clone goes; 0 or less: it stays

  static void describe(TypeBuilder<InstantiateTemplate>& t);

  // Bound in the scene.
  void Instantiate();
};

}  // namespace gf::game
