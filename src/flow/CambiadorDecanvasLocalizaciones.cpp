/*
 * Switches the menu between its main panels and the level selector by turning objects on and off.
 * ActivaSelectorDeNiveles swaps one for the other, and the Mundo messages choose the world shown
 * in it, the second and third through MostrarMundo. It keeps no state of its own: what is shown is
 * held by the objects' active state.
 */
#include "flow/CambiadorDecanvasLocalizaciones.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void CambiadorDecanvasLocalizaciones::describe(TypeBuilder<CambiadorDecanvasLocalizaciones>& t) {
  using C = CambiadorDecanvasLocalizaciones;
  t.field<&C::spritesplayer_1>("spritesplayer_1")
      .field<&C::CanvasMP>("CanvasMP")
      .field<&C::GridMenuPrincipal>("GridMenuPrincipal")
      .field<&C::FlechaVerde>("FlechaVerde")
      .field<&C::Moneda>("Moneda")
      .field<&C::CanvasSelectLevels>("CanvasSelectLevels")
      .field<&C::GridSelectorDeNiveles>("GridSelectorDeNiveles")
      .field<&C::BotonCastillo>("BotonCastillo")
      .field<&C::BotonRuins>("BotonRuins")
      .field<&C::BotonAldea>("BotonAldea")
      .field<&C::Castillo>("Castillo")
      .field<&C::Ruinas>("Ruinas")
      .field<&C::Aldea>("Aldea")
      .field<&C::ContenidoCastillo>("ContenidoCastillo")
      .field<&C::ContenidoRuinas>("ContenidoRuinas")
      .field<&C::ContenidoAldea>("ContenidoAldea")
      .field<&C::MiniaturaCastillo>("MiniaturaCastillo")
      .field<&C::MiniaturaRuinas>("MiniaturaRuinas")
      .field<&C::MiniaturaAldea>("MiniaturaAldea")
      .field<&C::DescripcionCastillo>("DescripcionCastillo")
      .field<&C::DescripcionRuinas>("DescripcionRuinas")
      .field<&C::DescripcionAldea>("DescripcionAldea");
  // Buttons, and the last-world restorer's messages.
  t.op<&C::ActivaMenuPirncipal>("ActivaMenuPirncipal")
      .op<&C::ActivaSelectorDeNiveles>(msg::ActivaSelectorDeNiveles)
      .op<&C::ActivaSelectorDeNiveleMundo1>(msg::ActivaSelectorDeNiveleMundo1)
      .op<&C::ActivaSelectorDeNiveleMundo2>(msg::ActivaSelectorDeNiveleMundo2)
      .op<&C::ActivaSelectorDeNiveleMundo3>(msg::ActivaSelectorDeNiveleMundo3);
}

void CambiadorDecanvasLocalizaciones::ActivaMenuPirncipal() {
  set_active(spritesplayer_1, true);
  set_active(CanvasMP, true);
  set_active(GridMenuPrincipal, true);
}

// Touches none of the panels that belong to one world; choosing among those is left to the Mundo
// methods.
void CambiadorDecanvasLocalizaciones::ActivaSelectorDeNiveles() {
  set_active(spritesplayer_1, false);
  set_active(CanvasMP, false);
  set_active(GridMenuPrincipal, false);
  set_active(FlechaVerde, true);
  set_active(Moneda, true);
  set_active(CanvasSelectLevels, true);
  set_active(GridSelectorDeNiveles, true);
}

// Hides neither the ruins nor the village, so it relies on the castle's panels being the ones
// active when it is called.
void CambiadorDecanvasLocalizaciones::ActivaSelectorDeNiveleMundo1() {
  gf::send(MiniaturaCastillo.get(), msg::LoopImg);
}

void CambiadorDecanvasLocalizaciones::ActivaSelectorDeNiveleMundo2() {
  // The messages count worlds from 1 and the columns from 0, so world 2 is column 1.
  MostrarMundo(1);
}

void CambiadorDecanvasLocalizaciones::ActivaSelectorDeNiveleMundo3() {
  MostrarMundo(2);
}

void CambiadorDecanvasLocalizaciones::MostrarMundo(int world) {
  // One row per kind of panel, one column per world. The loop limits below are plain numbers, so a
  // new row or column needs them raised too.
  const ObjectRef* groups[][3] = {{&BotonCastillo, &BotonRuins, &BotonAldea},
                                  {&Castillo, &Ruinas, &Aldea},
                                  {&ContenidoCastillo, &ContenidoRuinas, &ContenidoAldea},
                                  {&MiniaturaCastillo, &MiniaturaRuinas, &MiniaturaAldea},
                                  {&DescripcionCastillo, &DescripcionRuinas, &DescripcionAldea}};
  // Index of the thumbnail row above; it must follow that row if the order changes.
  constexpr int kMiniaturas = 3;
  for (int g = 0; g < 5; ++g) {
    for (int w = 0; w < 3; ++w) {
      // MostrarMundo(1) turns column 1 on in each row and columns 0 and 2 off.
      set_active(*groups[g][w], w == world);
      // Sent after the thumbnail has been switched on, and only to the one being shown.
      if (g == kMiniaturas && w == world) gf::send(groups[g][w]->get(), msg::LoopImg);
    }
  }
}

}  // namespace gf::game
