// A group of four stars that light up one after another and vanish together when the player
// touches them.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class StarsScript : public Component {
 public:
  ObjectRef Star1, Star2, Star3, Star4;

  static void describe(TypeBuilder<StarsScript>& t);
  void on_create() override;
  void on_first_frame() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Routine InicanStars();
};

}  // namespace gf::game
