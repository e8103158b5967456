// The enemy's gun: one bullet per shot from its "FirePoint", flying the way its enemy faces.
// Called by the patrol at the firing frame of the "Shoot" animation.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

// On a child of the enemy; "FirePoint" is a direct child of its object.
class Weapon : public Component {
 public:
  Template bulletTemplate;  // its root carries Bullet
  ObjectRef shooter;        // the enemy whose horizontal scale sign gives the direction

  static void describe(TypeBuilder<Weapon>& t);
  void on_create() override;

  // Nothing without a template, a fire point or a shooter. A clone without a Bullet is not a
  // bullet: it is removed again and the fault logged.
  void Shoot();

 private:
  ObjectRef _firePoint;
};

}  // namespace gf::game
