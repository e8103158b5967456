// Dark zones: walking in darkens the scene and lights the player (and, in most levels, the key),
// every time the player enters.
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace gf::game {

// The members differ only in whether a key light is told too.
struct DarkZoneMember {
  std::string_view type_name;
  bool key_light;
};
inline constexpr DarkZoneMember kActivadorAnimatorGlobal{"ActivadorAnimatorGlobal", true};
inline constexpr DarkZoneMember kActivadorAnimatorGlobalM1N5{"ActivadorAnimatorGlobalM1N5", false};

// The shared zone: switches the player's light on, then sends "ActivaElAnimator" to the global
// light, the player's light and the key's light, in that order. Unset lights are skipped.
class DarkZone : public Component {
 public:
  ObjectRef GlobalLight;
  ObjectRef LuzDelPlayer;
  ObjectRef LuzDeLLave;  // a scene field only of the members with a key light

  void on_trigger_enter(Shape& other) override;

 protected:
  explicit DarkZone(const DarkZoneMember& member) : member_(member) {}

  template <class Member>
  static void describe_common(TypeBuilder<Member>& t) {
    t.template field<&DarkZone::GlobalLight>("GlobalLight")
        .template field<&DarkZone::LuzDelPlayer>("LuzDelPlayer");
  }

 private:
  const DarkZoneMember& member_;
};

class ActivadorAnimatorGlobal final : public DarkZone {
 public:
  ActivadorAnimatorGlobal() : DarkZone(kActivadorAnimatorGlobal) {}
  static void describe(TypeBuilder<ActivadorAnimatorGlobal>& t);
};

// Level 5 of the castle: no key light.
class ActivadorAnimatorGlobalM1N5 final : public DarkZone {
 public:
  ActivadorAnimatorGlobalM1N5() : DarkZone(kActivadorAnimatorGlobalM1N5) {}
  static void describe(TypeBuilder<ActivadorAnimatorGlobalM1N5>& t);
};

}  // namespace gf::game
