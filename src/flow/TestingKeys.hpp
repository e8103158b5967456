// A developer's input check: writes a log line for each pointer, key, button and axis that the
// player is working, to see the bindings respond.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"

namespace gf::game {

class TestingKeys : public Component {
 public:
  static void describe(TypeBuilder<TestingKeys>&) {}
  void on_create() override;
  void on_frame() override;

 private:
  const Input* input_ = nullptr;
  ButtonId jump_;
  AxisId horizontal_, vertical_;
};

}  // namespace gf::game
