/*
 * Carries the current world from a level to the menu in three shared flags. In a level, each frame
 * sets the flag of its own world; in the menu, the first frame sends the selector messages for the
 * flag that is set, clears all three and asks for its object's removal.
 */
#include "flow/AcivarCanvasDeLaUltimaUbicacionEnElMenu.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void AcivarCanvasDeLaUltimaUbicacionEnElMenu::describe(
    TypeBuilder<AcivarCanvasDeLaUltimaUbicacionEnElMenu>& t) {
  using C = AcivarCanvasDeLaUltimaUbicacionEnElMenu;
  t.field<&C::CambiadorDeCanvasLozalizaciones>("CambiadorDeCanvasLozalizaciones")
      .field<&C::AdManager>("AdManager")
      .field<&C::EsElMenu>("EsElMenu")
      .field<&C::Mundo1>("Mundo1")
      .field<&C::Mundo2>("Mundo2")
      .field<&C::Mundo3>("Mundo3");
}

void AcivarCanvasDeLaUltimaUbicacionEnElMenu::on_frame() {
  struct World {
    bool& own;
    bool& remembered;
    Name message;
  };
  const World worlds[] = {{Mundo1, Mundo1Static, msg::ActivaSelectorDeNiveleMundo1},
                          {Mundo2, Mundo2Static, msg::ActivaSelectorDeNiveleMundo2},
                          {Mundo3, Mundo3Static, msg::ActivaSelectorDeNiveleMundo3}};
  Object* switcher = CambiadorDeCanvasLozalizaciones.get();
  for (const World& w : worlds) {
    if (w.own) w.remembered = true;
    if (w.remembered) {
      gf::send(switcher, msg::ActivaSelectorDeNiveles);
      gf::send(switcher, w.message);
    }
  }
  if (!EsElMenu) return;
  gf::send(AdManager.get(), msg::TextoDelBotonVideoRewar);
  // Cleared only after the loop has read them, so the next frame does not open the selector again.
  Mundo1Static = Mundo2Static = Mundo3Static = false;
  // Keeps later frames from repeating the request.
  if (!leaving_) {
    leaving_ = true;
    world().remove(object(), 0.1);
  }
}

}  // namespace gf::game
