// The area that tells the main camera to change the music: in level 5 at every entry, in level 7
// once, straight to the ruins music.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class CambaidorDeThemaTrigger : public Component {
 public:
  ObjectRef MainCamera;  // holds CambiadorDeThema
  bool EsNivel7 = false;

  static void describe(TypeBuilder<CambaidorDeThemaTrigger>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 private:
  Shape* area_ = nullptr;
};

}  // namespace gf::game
