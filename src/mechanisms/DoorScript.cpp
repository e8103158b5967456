/*
 * Turns the entry of a key into a timed door break. on_create caches the door's parts and keeps
 * the animator off; on_trigger_enter accepts one key, tells it to burst and starts DestruiPuerta,
 * which does the rest on its own clock. Nothing resets opening_, so a door breaks once.
 */
#include "mechanisms/DoorScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kDestruiPuerta{"DestruiPuerta"};
constexpr double kAntesDeRomper = 2.5;
constexpr double kAntesDeAbrir = 0.2;
constexpr double kFinal = 1;

// Picks the first box that is a trigger, passing over solid boxes, and gives null when there is
// none.
Shape* own_box_area(const Object& o) {
  for (const auto& c : o.components())
    if (auto* s = dynamic_cast<BoxShape*>(c.get()); s && s->is_trigger()) return s;
  return nullptr;
}
}  // namespace

void DoorScript::describe(TypeBuilder<DoorScript>& t) {
  t.field<&DoorScript::Puerta1>("Puerta1")
      .field<&DoorScript::Puerta2>("Puerta2")
      .field<&DoorScript::Puerta3>("Puerta3")
      .field<&DoorScript::Puerta4>("Puerta4")
      .field<&DoorScript::Puerta5>("Puerta5")
      .field<&DoorScript::Puerta6>("Puerta6")
      .field<&DoorScript::Puerta7>("Puerta7")
      .field<&DoorScript::Puerta8>("Puerta8")
      .field<&DoorScript::Puerta9>("Puerta9")
      .field<&DoorScript::Puerta10>("Puerta10")
      .field<&DoorScript::Puerta11>("Puerta11")
      .field<&DoorScript::Puerta12>("Puerta12")
      .field<&DoorScript::Puerta13>("Puerta13")
      .field<&DoorScript::Puerta14>("Puerta14")
      .field<&DoorScript::TieneLuz>("TieneLuz")
      .field<&DoorScript::Luz>("Luz");
}

void DoorScript::on_create() {
  animator_ = object().get_in_children<Animator>(true);
  // DestruiPuerta enables it when the door breaks; left on, the animation would not wait for the
  // key.
  if (animator_) animator_->set_enabled(false);
  area_ = own_box_area(object());
  capsule_ = object().get_in_children<CapsuleShape>(true);
  audio_ = object().get<SoundSource>();
}

void DoorScript::on_trigger_enter(Shape& other) {
  if (opening_ || other.tag() != tag::Key) return;
  opening_ = true;
  log_line("La LLave se introdujo en la puerta");
  if (area_) area_->set_enabled(false);
  gf::send(other.object(), msg::ActivaExplo);
  start_routine(DestruiPuerta(), kDestruiPuerta);
}

// Counted from the key's entry, the light goes, the sound plays and the animator starts at 2.5 s;
// the pieces and the blocking capsule go at 2.7 s. The key's own routine starts its burst after
// about 1.2 s, so the key bursts before the door does.
Routine DoorScript::DestruiPuerta() {
  co_await wait(kAntesDeRomper);
  if (TieneLuz)
    if (Object* luz = Luz.get()) world().remove(*luz);
  log_line("animacion destruir puerta");
  if (audio_) audio_->play();
  if (animator_) animator_->set_enabled(true);
  co_await wait(kAntesDeAbrir);
  // Unset references are skipped, so a door may have fewer than fourteen pieces.
  for (ObjectRef* piece :
       {&Puerta1, &Puerta2, &Puerta3, &Puerta4, &Puerta5, &Puerta6, &Puerta7, &Puerta8, &Puerta9,
        &Puerta10, &Puerta11, &Puerta12, &Puerta13, &Puerta14})
    if (Object* o = piece->get()) world().remove(*o);
  if (capsule_) capsule_->set_enabled(false);
  co_await wait(kFinal);
}

}  // namespace gf::game
