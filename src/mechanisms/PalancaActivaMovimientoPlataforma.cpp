/*
 * Holds the Plataforma1 component of the same object disabled from creation and lets two messages
 * enable and disable it; without that component, both do nothing.
 */
#include "mechanisms/PalancaActivaMovimientoPlataforma.hpp"

#include "engine/core/object.hpp"
#include "flow/Messages.hpp"
#include "mechanisms/Plataforma1.hpp"

namespace gf::game {

void PalancaActivaMovimientoPlataforma::describe(
    TypeBuilder<PalancaActivaMovimientoPlataforma>& t) {
  t.op<&PalancaActivaMovimientoPlataforma::ActivaScriptPalanca>(msg::ActivaScriptPalanca)
      .op<&PalancaActivaMovimientoPlataforma::PausaScriptPalanca>(msg::PausaScriptPalanca);
}

void PalancaActivaMovimientoPlataforma::on_create() {
  // Looked up once and reused by both handlers, so the mover has to be on this object already when
  // on_create runs.
  _Plataforma1Script = object().get<Plataforma1>();
  if (_Plataforma1Script) _Plataforma1Script->set_enabled(false);
}

void PalancaActivaMovimientoPlataforma::ActivaScriptPalanca() {
  if (_Plataforma1Script) _Plataforma1Script->set_enabled(true);
}

void PalancaActivaMovimientoPlataforma::PausaScriptPalanca() {
  if (_Plataforma1Script) _Plataforma1Script->set_enabled(false);
}

}  // namespace gf::game
