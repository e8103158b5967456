// Holds a body still for good when told: the box of a heart pickup stops falling once the heart
// is taken.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Body;
}

namespace gf::game {

class CambiarRb : public Component {
 public:
  static void describe(TypeBuilder<CambiarRb>& t);
  void on_create() override;

  void CambiarElRB2D();

 private:
  Body* body_ = nullptr;
};

}  // namespace gf::game
