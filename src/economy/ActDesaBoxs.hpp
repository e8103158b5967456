// Keeps one of the vendor's interaction areas shut until the level's story dialogue has ended,
// so the vendor cannot be used before the story is told.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class ActDesaBoxs : public Component {
 public:
  static void describe(TypeBuilder<ActDesaBoxs>& t);
  void on_create() override;
  // "ActivaElBoxVendedor", from the end of the story dialogue.
  void ActivaElBoxVendedor();

 private:
  Shape* area_ = nullptr;
};

}  // namespace gf::game
