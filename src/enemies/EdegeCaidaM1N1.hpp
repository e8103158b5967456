// The ledge zone of the first level: while anything stands at the ledge the player has no
// control, and gets it back when that leaves.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

// No tag test: any shape inside holds the controller off, every physics step; the first shape
// to leave hands it back, and the next step with a shape still inside takes it again.
class EdegeCaidaM1N1 : public Component {
 public:
  ObjectRef Player;  // its freeze component answers both messages

  static void describe(TypeBuilder<EdegeCaidaM1N1>& t);
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;
};

}  // namespace gf::game
