// The levers the hero pulls with the interact pose: the handle swings down with a sound, something
// happens elsewhere in the level after a delay, and the handle comes back up after a further wait.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class Shape;
class SoundSource;
}  // namespace gf

namespace gf::game {

// The lever cycle every member shares: available -> pull -> delay -> action -> return wait ->
// available. Members differ in the names of their delay and return fields, the name of their
// delay routine and what they send; each is a row of data plus a few lines of hooks.
//
// The lever object carries a trigger area (the pull area), an animator with the bool "Palanca"
// and a sound source, all found at creation.
class LeverCycle : public Component {
 public:
  struct Kind {
    Name delay_routine;               // empty: no delay, the return wait starts at the pull
    bool pulls_while_inside = false;  // tested every physics step instead of on entry
    bool logs_pull = false;           // "Activar Palanca"
  };

  void on_create() override;
  void on_first_frame() override;
  void on_enable() override;
  void on_trigger_enter(Shape& other) override;
  void on_trigger_stay(Shape& other) override;

  // From the pull until the end of the return wait.
  bool busy() const { return busy_; }

 protected:
  LeverCycle(const Kind& kind, float delay_default) : kind_(kind), delay_(delay_default) {}

  // Registers the two routines under their names; members add their fields around it.
  template <class T>
  static void describe_routines(TypeBuilder<T>& t, Name delay_routine) {
    if (!delay_routine.empty()) t.template routine<&LeverCycle::Delay>(delay_routine);
    t.template routine<&LeverCycle::DesaPala>(kDesaPala);
  }

  // Hooks, in the order the cycle calls them.
  virtual void at_pull_first() {}   // before the handle moves
  virtual void at_handle_down() {}  // right after "Palanca" is set
  virtual void at_pull() {}         // after the sign is hidden, before the delay starts
  virtual void act() {}             // when the delay is over
  virtual void at_return() {}       // when the return wait is over, before the lever is free

  static constexpr Name kDesaPala{"DesaPala"};

  const Kind& kind_;
  float delay_;          // seconds from pull to action (SegundosParaSubirse / ...Activarse)
  float return_ = 0;     // seconds from action to available (TiempoVolver / ...)
  ObjectRef Senaletica;  // the lever's sign, hidden while busy

 private:
  void pull();
  void make_available();
  Routine Delay();
  Routine DesaPala();

  Animator* animator_ = nullptr;
  Shape* area_ = nullptr;
  SoundSource* audio_ = nullptr;
  bool busy_ = false;
};

// Sends the moving platform to its other end marker.
class PalancaScript : public LeverCycle {
 public:
  PalancaScript();
  static void describe(TypeBuilder<PalancaScript>& t);
  ObjectRef PlataformaMovediza;

 protected:
  void act() override;
};

// Level 4's lever: drives the platform its respawner cloned last, and goes away while the hero is
// dead until the restoring area brings it back.
class PalancaScriptM1N4 : public PalancaScript {
 public:
  PalancaScriptM1N4();
  static void describe(TypeBuilder<PalancaScriptM1N4>& t);
  void on_frame() override;
  ObjectRef Player;
};

// Drops the two hinged floor plates.
class PalancaBisagras : public LeverCycle {
 public:
  PalancaBisagras();
  static void describe(TypeBuilder<PalancaBisagras>& t);
  ObjectRef _Bisagra0, _Bisagra1;

 protected:
  void act() override;
};

// Crumbles the blocker while a camera shows it and the hero is held still.
class PalancaRN4 : public LeverCycle {
 public:
  PalancaRN4();
  static void describe(TypeBuilder<PalancaRN4>& t);
  ObjectRef Bloqueador, Camara, Playa;

 protected:
  void act() override;
};

// Sinks the spikes.
class PalancaPinchosScript : public LeverCycle {
 public:
  PalancaPinchosScript();
  static void describe(TypeBuilder<PalancaPinchosScript>& t);
  ObjectRef PinchosHideScript;

 protected:
  void act() override;
};

// Sinks the spikes after a camera shot that starts, with the hero held, at the pull.
class PalancaPinchoCamM2N7 : public LeverCycle {
 public:
  PalancaPinchoCamM2N7();
  static void describe(TypeBuilder<PalancaPinchoCamM2N7>& t);
  ObjectRef PinchosHideScript, Cam, Player;

 protected:
  void at_pull() override;
  void act() override;
};

// Sets the waypoint platform going for good.
class PalancaMovedizaM2N14 : public LeverCycle {
 public:
  PalancaMovedizaM2N14();
  static void describe(TypeBuilder<PalancaMovedizaM2N14>& t);
  // The platform whose "Waypoint" mover is switched on.
  ObjectRef PlataformaMovediza;

 protected:
  void act() override;
};

// Raises the pair of gates (PalancaParaPuertaN6R) or lowers them (PalancaParaPuertaVuelveN6R).
class PalancaParaPuertaN6R : public LeverCycle {
 public:
  PalancaParaPuertaN6R();
  static void describe(TypeBuilder<PalancaParaPuertaN6R>& t);
  ObjectRef Puerta1, Puerta2;

 protected:
  explicit PalancaParaPuertaN6R(Name message);
  void act() override;

 private:
  Name message_;
};

class PalancaParaPuertaVuelveN6R : public PalancaParaPuertaN6R {
 public:
  PalancaParaPuertaVuelveN6R();
  static void describe(TypeBuilder<PalancaParaPuertaVuelveN6R>& t);
};

// Raises a door while the camera shows it; the hero is held from the moment of the pull.
class PuertaSubePalancaN7R : public LeverCycle {
 public:
  PuertaSubePalancaN7R();
  static void describe(TypeBuilder<PuertaSubePalancaN7R>& t);
  ObjectRef Puerta, Cam, Player;

 protected:
  void at_pull_first() override;
  void act() override;
};

// The hold lever: its platform travels for TiempoSubida seconds after each pull, then stops
// where it is until the next one.
class Palanca : public LeverCycle {
 public:
  Palanca();
  static void describe(TypeBuilder<Palanca>& t);
  ObjectRef Plataforma;

 protected:
  void at_handle_down() override;
  void at_return() override;
};

}  // namespace gf::game
