/*
 * Sends the music-stop message to the camera object once, at creation; nothing here starts the
 * music again.
 */
#include "flow/SilenciaPantallaCarga.hpp"

#include "engine/core/messages.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void SilenciaPantallaCarga::describe(TypeBuilder<SilenciaPantallaCarga>& t) {
  t.field<&SilenciaPantallaCarga::MainCamera>("MainCamera");
}

void SilenciaPantallaCarga::on_create() {
  gf::send(MainCamera.get(), msg::DesactivaMusicFondo);
}

}  // namespace gf::game
