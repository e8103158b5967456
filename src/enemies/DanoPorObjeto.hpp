// A damage volume (spikes, acid): the player loses hearts on touching it, and two more about
// every 1.1 s while staying inside.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

class DanoPorObjeto : public Component {
 public:
  float Dano = 0;  // hearts taken on entry, fraction dropped
  // True from a step with the player inside until the next timed damage has been dealt.
  bool EsAcidoPincho = false;
  ObjectRef Player;  // receives the timed damage

  static void describe(TypeBuilder<DanoPorObjeto>& t);
  void on_trigger_enter(Shape& other) override;
  void on_trigger_stay(Shape& other) override;
  void on_trigger_leave(Shape& other) override;
  void on_disable() override;

  // Started and stopped by name ("DanoAcidoPincho").
  Routine DanoAcidoPincho();

  // Dano as whole hearts: the fraction dropped, out-of-range values held at the int range.
  static int whole_hearts(float dano);

 private:
  // A wait is running. One wait does what a wait started at every step inside would: the oldest
  // always ends first and cancels the rest, so the later ones are never needed.
  bool pending_ = false;
};

}  // namespace gf::game
