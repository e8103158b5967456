// A wall that a crusher breaks: the first blow from anything tagged "Enemy" brings its four
// stones down, with a crash.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class BoxShape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// Breaks once: it switches its own box trigger off. A crusher moves by jumps of one frame's
// travel (speed / 60): the trigger's depth and the crusher's face together must be longer than
// that along its path, or the crusher jumps the wall unseen.
class DestruirParedPorGolpe : public Component {
 public:
  std::array<ObjectRef, 4> Cubo;  // Cubo0 ... Cubo3, each a falling piece

  static void describe(TypeBuilder<DestruirParedPorGolpe>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  BoxShape* box_ = nullptr;
  SoundSource* audio_ = nullptr;
};

}  // namespace gf::game
