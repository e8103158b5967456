// A crusher: a heavy block that rests until the player walks into its path, slams to its stop
// point, rests, and slides back to its start, animating each stage.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf {
class Animator;
class BoxShape;
class CapsuleShape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// On the crusher root, which carries a kinematic body moved by position writes. Each stroke is
// given `duracion` seconds whatever its length: a stroke longer than speed x duracion stops short.
// Through the impact pause the crusher still heads for targetGo; after the return it stays
// wherever it was when the cycle switched this component off, until the activator switches it
// on again.
class CrusherPatrol : public Component {
 public:
  float speed = 0;     // world units per second
  float duracion = 0;  // seconds given to each stroke
  ObjectRef targetGo;  // the stop point of the strike
  ObjectRef targetBack;
  Template SonidoImpacto;
  ObjectRef target;  // the point moved towards now
  bool Inicio = false;

  static void describe(TypeBuilder<CrusherPatrol>& t);
  void on_create() override;
  void on_frame() override;

  // Receiver of the upward "StartCrusher" from the activator.
  void StartCrusher();
  // The cycle: 2 x duracion + 2.11 s from the start to re-armed.
  Routine TocaPared();

 private:
  Animator* _animator = nullptr;
  BoxShape* box_ = nullptr;          // the crusher's solid block; off during a cycle
  CapsuleShape* capsule_ = nullptr;  // the activator's trigger; back on at the end of a cycle
  CrusherPatrol* _crusherPatrol = nullptr;
  SoundSource* _audioSource = nullptr;  // the sliding sound
};

}  // namespace gf::game
