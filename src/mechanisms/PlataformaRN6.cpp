#include "mechanisms/PlataformaRN6.hpp"

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void PlataformaRN6::describe(TypeBuilder<PlataformaRN6>& t) {
  t.field<&PlataformaRN6::Plataforma>("Plataforma");
}

void PlataformaRN6::on_trigger_enter(Shape&) {
  // No tag test and no one-shot guard: every shape that comes in drops it again.
  gf::send(Plataforma.get(), msg::Cae);
  log_line("Funka");
}

}  // namespace gf::game
