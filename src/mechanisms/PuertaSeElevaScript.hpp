// A lift door: told to open, it rises two seconds later with a rumbling sound.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// Each message starts its own rise: two messages a second apart rise twice, a second apart.
class PuertaSeElevaScript : public Component {
 public:
  Template SonidoPlatafromaSube;  // cloned where the template lies, without a parent

  static void describe(TypeBuilder<PuertaSeElevaScript>& t);
  void on_create() override;

  void PuertaSeActivaYSube();

 private:
  Routine TiempoParaSubirPuerta();

  Animator* animator_ = nullptr;
};

}  // namespace gf::game
