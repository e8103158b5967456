// The plate of a hanging bridge: the player standing on it brings down the bridge's blocks and
// both of its chains at once.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class BoxShape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// Fires once: it switches its own box trigger off, which ends the contact.
class CaePlataforma : public Component {
 public:
  std::array<ObjectRef, 5> Bloque;    // Bloque1 ... Bloque5
  std::array<ObjectRef, 10> Cadena;   // Cadena0 ... Cadena9
  std::array<ObjectRef, 12> CadenaB;  // CadenaB0 ... CadenaB11

  static void describe(TypeBuilder<CaePlataforma>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;

 private:
  SoundSource* audio_ = nullptr;
  BoxShape* box_ = nullptr;
};

}  // namespace gf::game
