/*
 * Answers the entry of a Player shape by firing the animation, switching on the light where there
 * is one, and moving the OriginPoint object to the stored coordinates. The player itself is not
 * moved here: PlayerController on its first frame and PlayerHealth when the hero goes off read the
 * position of the object their own OriginPoint names.
 */
#include "player/FaroPuntoDeControl.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kPrende{"Prende"};
}  // namespace

void FaroPuntoDeControl::describe(TypeBuilder<FaroPuntoDeControl>& t) {
  t.field<&FaroPuntoDeControl::TieneLuz>("TieneLuz")
      .field<&FaroPuntoDeControl::Luz>("Luz")
      .field<&FaroPuntoDeControl::OriginPoint>("OriginPoint")
      .field<&FaroPuntoDeControl::PosX>("PosX", Range::world())
      .field<&FaroPuntoDeControl::PosY>("PosY", Range::world())
      .field<&FaroPuntoDeControl::PosZ>("PosZ", Range::world());
}

void FaroPuntoDeControl::on_create() {
  // Stays null without an animator on this object; the entry then skips the animation but still
  // moves the spawn point.
  _animator = object().get<Animator>();
}

void FaroPuntoDeControl::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (_animator) _animator->set_trigger(kPrende);
  if (TieneLuz) set_active(Luz, true);
  log_line("Enciendo Luz");
  // The world is flat: PosZ has nowhere to go.
  if (Object* origin = OriginPoint.get()) origin->set_position({PosX, PosY});
}

}  // namespace gf::game
