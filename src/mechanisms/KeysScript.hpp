// The door key: touched by the hero it hangs from the backpack on a spring and swings along;
// sent into a door it stops, glides to its resting point, bursts and is gone.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Animator;
class Body;
class CircleShape;
class SoundSource;
class SpringJoint;
class Sprite;
}  // namespace gf

namespace gf::game {

// Carried exactly while its spring joint is enabled. The same component makes a chest key (an
// object tagged "KeyCofres"). A level whose hero has no backpack cannot have the key carried:
// touching it then does nothing at all.
class KeysScript : public Component {
 public:
  float speed = 0;   // of the glide toward `target`, units per second; 1 once bursting
  ObjectRef target;  // placed as the key's child; left where it lies on the first frame
  ObjectRef Klight;  // hidden while the hero is away through a portal
  bool TieneLuzAparte = false;
  ObjectRef LuzAparte;  // removed on pickup
  ObjectRef LuzPropia;  // shown on pickup

  static void describe(TypeBuilder<KeysScript>& t);
  void on_first_frame() override;
  void on_frame() override;
  void on_after_frame() override;
  void on_trigger_enter(Shape& other) override;

  // ---- named messages
  void ActivaExplo();
  void DesapareceKey();
  void ApareceKey();
  void llavejoint();

  bool carried() const;

 private:
  Routine Explo();

  SpringJoint* joint_ = nullptr;
  Animator* animator_ = nullptr;
  SoundSource* audio_ = nullptr;
  CircleShape* area_ = nullptr;
  Body* body_ = nullptr;
  Sprite* sprite_ = nullptr;
  Body* backpack_ = nullptr;
  // Hidden through a portal: a spring pulled across the level would drag the key through
  // every wall on the way, so a carried key keeps its place beside the backpack instead.
  bool away_ = false;
  Vec2 away_offset_;
};

}  // namespace gf::game
