/*
 * Answers a message by switching on the coin it refers to; it creates nothing, so the coin must
 * already exist.
 */
#include "economy/GeneraMoneda.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void GeneraMoneda::describe(TypeBuilder<GeneraMoneda>& t) {
  t.field<&GeneraMoneda::Moneda>("Moneda").op<&GeneraMoneda::GeneradorDeMoneda>(
      msg::GeneradorDeMoneda);
}

void GeneraMoneda::GeneradorDeMoneda() {
  set_active(Moneda, true);
  log_line("Moneda Generada");
}

}  // namespace gf::game
