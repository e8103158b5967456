// The companion cube: picked up with the interact pose, carried along and dropped with the drop
// control, never into a wall; it rides moving platforms and breaks for good on its pressure plate.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/input/input.hpp"

namespace gf {
class Animator;
class Body;
class Sprite;
}  // namespace gf

namespace gf::game {

// The drop control is read in the frame; the wall flag comes from the last physics step.
class CuboDeCompania : public Component {
 public:
  ObjectRef Player;  // the carried cube is its child
  ObjectRef Box;     // the solid box: off while carried, on layer 11 once broken
  ObjectRef Senaletica;
  bool ElJugadorTieneElObjeto = false;  // carried
  bool TocoPared = false;               // a wall is inside the cube's area
  Template SonidoCuboDestruido;
  ObjectRef ImagenForText;  // the cannot-drop notice, image and text
  ObjectRef TextNoSePuedeSoltarObjeto;
  bool TienePortalPurple = false, TienePortalPurple2 = false, TienePortalPurple3 = false,
       TienePortalPurple4 = false;
  ObjectRef PortalPurple, PortalPurple2, PortalPurple3, PortalPurple4;

  static void describe(TypeBuilder<CuboDeCompania>& t);
  void on_create() override;
  void on_frame() override;
  void on_trigger_enter(Shape& other) override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;
  // Switched off, it hears no leave: the walls it knew of are forgotten, and told again on return.
  void on_disable() override;

  // ---- bound to the on-screen drop button
  void InteractuarSoltarTouch();
  // ---- named messages
  void DestruirCubo();
  void DesapareceCubo();
  void ApareceCubo();
  void DesapareceKey();
  void ApareceKey();

  // Lets go wherever the cube is, as a drop does, wall or not: for whatever takes the cube out
  // of the hero's hands from outside (a reset of its position), so it is not left floating.
  void release();

 private:
  void drop();
  Routine TiempoParaDestruirelCubo();
  Routine Senaletica2S();

  Body* body_ = nullptr;
  Sprite* sprite_ = nullptr;
  Animator* animator_ = nullptr;
  ButtonId drop_button_;
  // The wall shapes inside the cube's area now: the flag goes down only when the last one
  // leaves, not when some other shape (the hero's interaction area) does.
  std::vector<const Shape*> walls_;
};

}  // namespace gf::game
