// On the hold lever's platform: keeps its shuttle mover still except while the lever is down.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class Plataforma1;

class PalancaActivaMovimientoPlataforma : public Component {
 public:
  static void describe(TypeBuilder<PalancaActivaMovimientoPlataforma>& t);
  void on_create() override;

  void ActivaScriptPalanca();
  void PausaScriptPalanca();

 private:
  Plataforma1* _Plataforma1Script = nullptr;
};

}  // namespace gf::game
