/*
 * Turns trigger entries into AddDamage while the animator is in a state tagged Attack. That state
 * is copied into a flag on enable and after each frame, and the entry handler reads only the flag.
 */
#include "player/PlayerAttack.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kAttack{"Attack"};
}  // namespace

void PlayerAttack::on_create() {
  _anim = object().get_in_parents<Animator>();
}

void PlayerAttack::on_enable() {
  refresh();
}

void PlayerAttack::on_after_frame() {
  refresh();
}

void PlayerAttack::refresh() {
  _isattacking = _anim && _anim->has_tag(kAttack);
}

void PlayerAttack::on_trigger_enter(Shape& other) {
  if (!_isattacking) return;
  const Name tag = other.tag();
  // The message starts at the struck shape's object and climbs, so the receiver may be a parent of
  // the collider.
  if (tag == tag::Enemy || tag == tag::BigBullet) gf::send_upward(other.object(), msg::AddDamage);
}

}  // namespace gf::game
