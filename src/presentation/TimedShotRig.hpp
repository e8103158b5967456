// The components on the camera rig that play a shot for a fixed time when a lever, a trigger or
// the wizard's wall asks: they set a parameter of the rig's animator and reset it later.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/name.hpp"
#include "engine/core/routine.hpp"
#include "flow/Messages.hpp"

namespace gf {
class Animator;
}

namespace gf::game {

// One message a rig component answers: wait, set the parameter (a bool true, or a trigger),
// hold, reset it (the bool false, or a second trigger).
struct TimedShot {
  std::string_view member;  // the registered type that answers it
  Name message;
  Name routine;  // the routine's name, for starting and stopping it by name
  double first_wait;
  Name parameter;
  bool trigger;  // triggers: `parameter` starts the shot and `reset` ends it
  double hold;
  Name reset;  // triggers only; a bool is reset by setting it false
};

inline constexpr TimedShot kTimedShots[] = {
    {"CamM2N7", msg::Action, "CamAct", 0, "Sube", true, 5, "Baja"},
    {"CamM2N7", msg::Action2, "CamAct2", 0, "Baja2", true, 3.5, "Idle"},
    {"CamRN4", msg::Accion, "PlayAni", 0.1, "Ac", false, 2.6, {}},
    {"CamRN4", msg::Ani, "PlayAni2", 0.1, "Ac2", false, 2.6, {}},
    {"Cam_Palanca", msg::Ani, "PlayAni", 0.1, "Ac", false, 2.6, {}},
    {"CamraPared", msg::Ani, "PlayAni", 1.5, "Desa", false, 2.6, {}},
    {"CamraPared", msg::AniLLave, "PlayAniLLave", 0.3, "DesaLLave", false, 6, {}},
};

// The shared part of every member. Each message starts an independent routine and nothing
// cancels a running one, so an overlapping second shot ends at the first one's reset. A member's
// controller, data/animators/<member>.json, makes the rig's first virtual camera live for its
// first message's shot and the second for the second; between shots the rig follows the player.
class TimedShotRig : public Component {
 public:
  void on_create() override;

  // The operation and the routine of row `Row` of kTimedShots.
  template <std::size_t Row>
  void Play() {
    start_routine(Run<Row>(), kTimedShots[Row].routine);
  }
  template <std::size_t Row>
  Routine Run() {
    return Shot(kTimedShots[Row]);
  }

 protected:
  // Registers the rows of kTimedShots that belong to Member (TimedShotRig.cpp).
  template <class Member>
  static void describe_rows(TypeBuilder<Member>& t);

 private:
  Routine Shot(const TimedShot& shot);

  Animator* animator_ = nullptr;  // the rig's, on the same object; none: the shot does nothing
};

// "Action": the door that a lever raises; "Action2": the spikes that a lever sinks.
class CamM2N7 final : public TimedShotRig {
 public:
  static constexpr std::string_view kTypeName = "CamM2N7";
  static void describe(TypeBuilder<CamM2N7>& t);
};

// "Accion": what a lever opens; "Ani": a second shot (the crusher of the ruins).
class CamRN4 final : public TimedShotRig {
 public:
  static constexpr std::string_view kTypeName = "CamRN4";
  static void describe(TypeBuilder<CamRN4>& t);
};

// "Ani": the door that a lever opens.
class Cam_Palanca final : public TimedShotRig {
 public:
  static constexpr std::string_view kTypeName = "Cam_Palanca";
  static void describe(TypeBuilder<Cam_Palanca>& t);
};

// "Ani": the wizard's wall coming down; "AniLLave": the place where the key lies.
class CamraPared final : public TimedShotRig {
 public:
  static constexpr std::string_view kTypeName = "CamraPared";
  static void describe(TypeBuilder<CamraPared>& t);
};

}  // namespace gf::game
