#include "enemies/DanoPorObjeto.hpp"

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kDanoAcidoPincho{"DanoAcidoPincho"};
constexpr double kIntervalo = 1.1;
constexpr int kDanoPorTiempo = 2;
}  // namespace

void DanoPorObjeto::describe(TypeBuilder<DanoPorObjeto>& t) {
  t.field<&DanoPorObjeto::Dano>("Dano")
      .field<&DanoPorObjeto::EsAcidoPincho>("EsAcidoPincho")
      .field<&DanoPorObjeto::Player>("Player")
      .routine<&DanoPorObjeto::DanoAcidoPincho>(kDanoAcidoPincho);
}

int DanoPorObjeto::whole_hearts(float dano) {
  // A plain cast of NaN or of a value beyond the int range is undefined.
  if (std::isnan(dano)) return 0;
  if (dano >= 2147483648.f) return std::numeric_limits<int>::max();
  if (dano <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(dano);
}

void DanoPorObjeto::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  gf::send_upward(&other.object(), msg::AddDamage, whole_hearts(Dano));
  log_line("Quitar vida");
}

void DanoPorObjeto::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  EsAcidoPincho = true;
  if (pending_) return;
  pending_ = true;
  start_routine(kDanoAcidoPincho);
}

void DanoPorObjeto::on_trigger_leave(Shape&) {
  // Any shape leaving cancels the pending damage, even while another is still inside.
  stop_routine(kDanoAcidoPincho);
  pending_ = false;
}

void DanoPorObjeto::on_disable() {
  // Switching the object off stops the wait; a wait left running while only the component is
  // off is cancelled by the next one that ends.
  pending_ = false;
}

Routine DanoPorObjeto::DanoAcidoPincho() {
  co_await wait(kIntervalo);
  gf::send_upward(Player.get(), msg::AddDamage, kDanoPorTiempo);
  stop_routine(kDanoAcidoPincho);  // this one too; it still runs to its end
  pending_ = false;
  EsAcidoPincho = false;
}

}  // namespace gf::game
