/*
 * Spawns a bullet from a template at the fire point and gives it a direction taken from the
 * shooter's scale.
 */
#include "enemies/Weapon.hpp"

#include "enemies/Bullet.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {

void Weapon::describe(TypeBuilder<Weapon>& t) {
  t.field<&Weapon::bulletTemplate>("bulletTemplate").field<&Weapon::shooter>("shooter");
}

void Weapon::on_create() {
  _firePoint = object().find_child("FirePoint");
}

void Weapon::Shoot() {
  Object* fire_point = _firePoint.get();
  Object* from = shooter.get();
  if (bulletTemplate.empty() || !fire_point || !from) return;
  Object* clone = world().instantiate(bulletTemplate, fire_point->position(), 0.f);
  if (!clone) return;
  // Bullet is looked up on the clone's root only, not on its children.
  Bullet* bullet = clone->get<Bullet>();
  if (!bullet) {
    log_line("Weapon on '" + object().name() + "': the bullet template '" + clone->name() +
             "' has no Bullet; give its root one");
    world().remove(*clone);
    return;
  }
  // Only the sign counts: a scale of -2 gives (-1, 0), while 0 or more gives (1, 0).
  bullet->direction = from->local_scale().x < 0 ? Vec2(-1, 0) : Vec2(1, 0);
}

}  // namespace gf::game
