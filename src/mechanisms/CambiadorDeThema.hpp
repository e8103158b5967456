// On the main camera: changes the level's music when the hero reaches a new part of the castle
// (level 5 turns dark, level 7 moves on to the ruins).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class SoundSource;
}

namespace gf::game {

class CambiadorDeThema : public Component {
 public:
  // Objects holding the other music, switched on and off.
  ObjectRef CastleThemeDark, CastleTheme, RuinsTheme;
  bool EsNivel5 = false, EsNivel7 = false;

  static void describe(TypeBuilder<CambiadorDeThema>& t);
  void on_create() override;

  void CmbiaElThema();
  void CmbiaElThema2();

 private:
  SoundSource* music_ = nullptr;  // the level's own music, on this object
};

}  // namespace gf::game
