// The menu's panel switcher: the main menu, the level selector and the world shown in it (the
// castle, the ruins or the village), each with its button, background, levels, thumbnail and text.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class CambiadorDecanvasLocalizaciones : public Component {
 public:
  // ---- the main menu
  ObjectRef spritesplayer_1, CanvasMP, GridMenuPrincipal;
  // ---- the level selector
  ObjectRef FlechaVerde, Moneda, CanvasSelectLevels, GridSelectorDeNiveles;
  // ---- per world: castle, ruins, village
  ObjectRef BotonCastillo, BotonRuins, BotonAldea;
  ObjectRef Castillo, Ruinas, Aldea;
  ObjectRef ContenidoCastillo, ContenidoRuinas, ContenidoAldea;
  ObjectRef MiniaturaCastillo, MiniaturaRuinas, MiniaturaAldea;  // each with a CambioDeMiniatura
  ObjectRef DescripcionCastillo, DescripcionRuinas, DescripcionAldea;

  static void describe(TypeBuilder<CambiadorDecanvasLocalizaciones>& t);

  // Shows the main menu again; it hides nothing (the back arrow's call hides the selector).
  void ActivaMenuPirncipal();
  void ActivaSelectorDeNiveles();
  // The castle's panels are the ones the selector opens with: only its slideshow starts.
  void ActivaSelectorDeNiveleMundo1();
  void ActivaSelectorDeNiveleMundo2();
  void ActivaSelectorDeNiveleMundo3();

 private:
  // world: 0 castle, 1 ruins, 2 village.
  void MostrarMundo(int world);
};

}  // namespace gf::game
