/*
 * Turns one hit into a set of messages. AddDamage, bound to the message of the same name, tells
 * the eight stones to fall, then starts the camera's animation and freezes the player's.
 */
#include "enemies/ParedCaeWizard.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void ParedCaeWizard::describe(TypeBuilder<ParedCaeWizard>& t) {
  t.field<&ParedCaeWizard::Piedra>("Piedra")
      .field<&ParedCaeWizard::Piedra2>("Piedra2")
      .field<&ParedCaeWizard::Piedra3>("Piedra3")
      .field<&ParedCaeWizard::Piedra4>("Piedra4")
      .field<&ParedCaeWizard::Piedra5>("Piedra5")
      .field<&ParedCaeWizard::Piedra6>("Piedra6")
      .field<&ParedCaeWizard::Piedra7>("Piedra7")
      .field<&ParedCaeWizard::Piedra8>("Piedra8")
      .field<&ParedCaeWizard::Cam>("Cam")
      .field<&ParedCaeWizard::Player>("Player")
      .op<&ParedCaeWizard::AddDamage>(msg::AddDamage);
}

void ParedCaeWizard::AddDamage() {
  // The list holds pointers to the fields, so each reference is resolved at the moment of the hit.
  for (const ObjectRef* stone :
       {&Piedra, &Piedra2, &Piedra3, &Piedra4, &Piedra5, &Piedra6, &Piedra7, &Piedra8})
    gf::send(stone->get(), msg::Caer);
  gf::send(Cam.get(), msg::Ani);
  gf::send(Player.get(), msg::FreezeAni);
}

}  // namespace gf::game
