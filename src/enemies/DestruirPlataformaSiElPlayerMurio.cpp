/*
 * Looks the player up by tag once, then checks on each frame and removes its own object when that
 * player is gone or inactive. If none was found on the first frame, the platform stays.
 */
#include "enemies/DestruirPlataformaSiElPlayerMurio.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void DestruirPlataformaSiElPlayerMurio::describe(
    TypeBuilder<DestruirPlataformaSiElPlayerMurio>& t) {
  t.field<&DestruirPlataformaSiElPlayerMurio::Player>("Player");
}

void DestruirPlataformaSiElPlayerMurio::on_first_frame() {
  Player = world().find_with_tag(tag::Player);
  found_ = Player.valid();
}

void DestruirPlataformaSiElPlayerMurio::on_frame() {
  if (!found_ || object().removal_pending()) return;
  const Object* player = Player.get();
  if (!player || !player->active()) world().remove(object());
}

}  // namespace gf::game
