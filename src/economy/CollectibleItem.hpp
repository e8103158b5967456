// A heart in its box: touched by the player it heals, bursts and stays in view for two seconds
// while its burst and sound finish, on a holder that then stops moving.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Sprite;
class SoundSource;
}  // namespace gf

namespace gf::game {

class CollectibleItem : public Component {
 public:
  int healthRestored = 0;
  ObjectRef lightingParticles;  // idle glow, off when taken
  ObjectRef burstParticles;     // on when taken
  ObjectRef Box;                // the box drawn around the heart, off when taken
  ObjectRef Padre;              // its body becomes static ("CambiarElRB2D")

  static void describe(TypeBuilder<CollectibleItem>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Sprite* sprite_ = nullptr;
  Shape* area_ = nullptr;
  SoundSource* sound_ = nullptr;
};

}  // namespace gf::game
