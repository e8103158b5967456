// A gate worked by levers: it rises while its lever holds it up and comes back down when the
// lever lets go.
#pragma once

#include "engine/core/component.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class PuertaN6R : public Component {
 public:
  static void describe(TypeBuilder<PuertaN6R>& t);
  void on_create() override;

  // ---- named messages; repeats are harmless
  void ActivaSecu();
  void ActivaSecuVuelve();

 private:
  Animator* animator_ = nullptr;
};

}  // namespace gf::game
