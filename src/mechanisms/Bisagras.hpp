// A hinged floor plate that swings away when its lever is pulled.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

class Bisagras : public Component {
 public:
  static void describe(TypeBuilder<Bisagras>& t);
  void on_create() override;

  void ActivarBisagras();

 private:
  Animator* animator_ = nullptr;
};

}  // namespace gf::game
