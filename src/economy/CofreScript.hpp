// A chest that only a chest key opens: the key bursts, the lid creaks open and the chest gives
// up what it holds (coins, hearts, keys) in a small burst.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class Sprite;
class SoundSource;
}  // namespace gf

namespace gf::game {

class CofreScript : public Component {
 public:
  ObjectRef Explosion;       // off until the chest bursts open
  ObjectRef ContenidoCofre;  // off until the chest opens
  ObjectRef BoxCofre;        // the closed chest's box, off once open
  bool TieneLuz = false;     // a light of its own, removed when it opens
  ObjectRef Luz;

  static void describe(TypeBuilder<CofreScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Routine Contenido();

  Animator* animator_ = nullptr;
  Sprite* sprite_ = nullptr;
  Shape* area_ = nullptr;
  SoundSource* sound_ = nullptr;
};

}  // namespace gf::game
