/*
 * Runs the key through waiting, carried, hidden and bursting. The spring joint's enabled state is
 * the record of being carried: touching the hero turns it on, llavejoint and Explo turn it off.
 * DesapareceKey and ApareceKey bracket a portal trip, during which on_after_frame places the key
 * by hand. The burst reuses the glide in on_frame by setting speed.
 */
#include "mechanisms/KeysScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kActivaExplo{"ActivaExplo"};
constexpr double kAntesDeDeslizar = 0.5;
constexpr double kAntesDeExplotar = 0.7;
constexpr double kAntesDeDesaparecer = 2;
constexpr float kVelocidadDeDeslizar = 1;
constexpr float kFrecuenciaDelResorte = 1;
}  // namespace

void KeysScript::describe(TypeBuilder<KeysScript>& t) {
  t.field<&KeysScript::speed>("speed", Range::at_least(0, 1000))
      .field<&KeysScript::target>("target")
      .field<&KeysScript::Klight>("Klight")
      .field<&KeysScript::TieneLuzAparte>("TieneLuzAparte")
      .field<&KeysScript::LuzAparte>("LuzAparte")
      .field<&KeysScript::LuzPropia>("LuzPropia");
  t.op<&KeysScript::ActivaExplo>(msg::ActivaExplo)
      .op<&KeysScript::DesapareceKey>(msg::DesapareceKey)
      .op<&KeysScript::ApareceKey>(msg::ApareceKey)
      .op<&KeysScript::llavejoint>(msg::llavejoint);
}

void KeysScript::on_first_frame() {
  animator_ = object().get<Animator>();
  if (animator_) animator_->set_enabled(false);
  audio_ = object().get<SoundSource>();
  area_ = object().get<CircleShape>();
  body_ = object().get<Body>();
  sprite_ = object().get<Sprite>();
  joint_ = object().get<SpringJoint>();
  if (joint_) joint_->set_enabled(false);
  if (Object* backpack = world().find_with_tag(tag::Backpack)) backpack_ = backpack->get<Body>();
  if (joint_ && backpack_) joint_->set_connected_body(backpack_);
  // As a child, the target would move along with the key and the glide would never get closer to
  // it.
  if (Object* t = target.get()) t->set_parent(nullptr, true);
}

void KeysScript::on_frame() {
  if (const Object* t = target.get(); t && speed > 0)
    object().set_position(
        move_towards(object().position(), t->position(), speed * float(world().delta_time())));
}

// With the key at (3, 2) and the backpack at (2, 1) when hidden, the offset is (1, 1); a backpack
// moved to (50, 1) puts the key at (51, 2).
void KeysScript::on_after_frame() {
  // After the routines: the portal moves the hero in one, and the key follows in the same frame,
  // before a physics step could find the spring stretched across the level.
  if (away_ && carried() && backpack_) {
    object().set_position(backpack_->object().position() + away_offset_);
    if (body_) body_->set_velocity({});
  }
}

bool KeysScript::carried() const {
  return joint_ && joint_->enabled();
}

void KeysScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  // Without a backpack there is nothing to hang from: no pickup, no line.
  if (!joint_ || carried() || !backpack_ || !backpack_->object().active()) return;
  log_line("El jugador tomo la llave");
  joint_->set_enabled(true);
  // Without this flag neither light changes, even if LuzPropia is set.
  if (TieneLuzAparte) {
    if (Object* luz = LuzAparte.get()) world().remove(*luz);
    set_active(LuzPropia, true);
  }
}

void KeysScript::ActivaExplo() {
  start_routine(Explo(), kActivaExplo);
}

// Joint and area go off first, so the bursting key is neither pulled by the backpack nor picked up
// again. The glide starts at 0.5 s and the burst at 1.2 s; removal comes at 3.2 s, so at speed 1
// the key covers at most about 2.7 units.
Routine KeysScript::Explo() {
  if (body_) body_->set_freeze(true, true, true);
  if (joint_) joint_->set_enabled(false);
  if (area_) area_->set_enabled(false);
  co_await wait(kAntesDeDeslizar);
  speed = kVelocidadDeDeslizar;
  co_await wait(kAntesDeExplotar);
  if (animator_) animator_->set_enabled(true);
  if (audio_) audio_->play();
  co_await wait(kAntesDeDesaparecer);
  world().remove(object());
}

void KeysScript::DesapareceKey() {
  if (joint_) joint_->set_frequency(0);
  if (sprite_) sprite_->visible = false;
  set_active(Klight, false);
  away_ = true;
  // Must be measured before the hero is moved, or the offset would span the whole jump.
  if (backpack_) away_offset_ = object().position() - backpack_->object().position();
}

void KeysScript::ApareceKey() {
  away_ = false;
  if (sprite_) sprite_->visible = true;
  if (joint_) joint_->set_frequency(kFrecuenciaDelResorte);
  set_active(Klight, true);
}

// Lets go of the key without removing it; its area stays as it was, so a later touch can pick it
// up.
void KeysScript::llavejoint() {
  if (joint_) joint_->set_enabled(false);
}

}  // namespace gf::game
