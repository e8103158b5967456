/*
 * Remembers the last health it was told and, when the player enters the area, switches the heart
 * on if that health is low enough.
 */
#include "economy/DificultadDinamicaScript.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr int kVidaBaja = 3;
}  // namespace

void DificultadDinamicaScript::describe(TypeBuilder<DificultadDinamicaScript>& t) {
  t.field<&DificultadDinamicaScript::Health>("Health")
      .field<&DificultadDinamicaScript::Corazon>("Corazon")
      .op<&DificultadDinamicaScript::VidaActualRecibidor>(msg::VidaActualRecibidor);
}

void DificultadDinamicaScript::VidaActualRecibidor(int amount) {
  Health = amount;
  log_line("Dificultad dinamica, la vida actual es " + std::to_string(amount));
}

void DificultadDinamicaScript::on_trigger_enter(Shape& other) {
  // The limit is inclusive: at health 3 the heart shows, at 4 the call returns. The area stays
  // enabled, so a later entry is tested again.
  if (other.tag() != tag::Player || Health > kVidaBaja) return;
  set_active(Corazon, true);
}

}  // namespace gf::game
