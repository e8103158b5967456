// The key's pickup sound: a small area at the key that plays once when the hero comes to it and
// then goes away.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Shape;
class SoundSource;
}  // namespace gf

namespace gf::game {

class AgregadosDeLaLLave : public Component {
 public:
  static void describe(TypeBuilder<AgregadosDeLaLLave>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  SoundSource* audio_ = nullptr;
  Shape* area_ = nullptr;
};

}  // namespace gf::game
