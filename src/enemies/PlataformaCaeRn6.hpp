// The level-6 platform that gives way under the player: it drops with the three pieces
// around it and is gone five seconds later.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf {
class Body;
}

namespace gf::game {

// Told "Cae" by its moving-platform trigger. A second "Cae" drops it again and asks for its
// removal again; it goes once, at the first request's time.
class PlataformaCaeRn6 : public Component {
 public:
  std::array<ObjectRef, 3> Cubo;  // Cubo1, Cubo2, Cubo3

  static void describe(TypeBuilder<PlataformaCaeRn6>& t);
  void on_create() override;
  void Cae();

 private:
  Body* body_ = nullptr;
};

}  // namespace gf::game
