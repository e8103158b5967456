/*
 * Splits a teleport in two: entering the area plays the portal's effects and messages the hero at
 * once, and a routine moves him after the trip time. TieneCubo links both halves, choosing the
 * hero's message at entry and allowing the cube's move later.
 */
#include "mechanisms/TeleportScript.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kDesaparece{"Desaparece"};
constexpr Name kRea{"Rea"};
constexpr Name kTeleTeime{"TeleTeime"};
constexpr double kViaje = 1.5;
constexpr double kAntesDeFormarse = 0.5;
}  // namespace

void TeleportScript::describe(TypeBuilder<TeleportScript>& t) {
  t.field<&TeleportScript::Target>("Target")
      .field<&TeleportScript::Player>("Player")
      .field<&TeleportScript::TieneCubo>("TieneCubo")
      .field<&TeleportScript::Cubo>("Cubo")
      .op<&TeleportScript::CuboDestrudioParaFalseTieneCubo>(msg::CuboDestrudioParaFalseTieneCubo);
}

void TeleportScript::on_create() {
  animator_ = object().get<Animator>();
  audio_ = object().get<SoundSource>();
}

void TeleportScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (audio_) audio_->play();
  if (animator_) animator_->set_trigger(kDesaparece);
  gf::send(Player.get(), TieneCubo ? msg::PlayerPortalCubo : msg::PlayerPortal);
  start_routine(TeleTeime(), kTeleTeime);
}

void TeleportScript::CuboDestrudioParaFalseTieneCubo() {
  // Also counts for a trip under way: the routine reads the flag after its wait, so the cube is
  // then left out.
  TieneCubo = false;
}

Routine TeleportScript::TeleTeime() {
  co_await wait(kViaje);
  Object* target = Target.get();
  gf::send(target, msg::TargetAparece);
  Object* player = Player.get();
  if (target && player) player->set_position(target->position());
  // Only a cube that is a direct child of the hero goes along; one lying elsewhere stays there.
  if (Object* cube = Cubo.get(); TieneCubo && cube && player && cube->parent() == player) {
    cube->set_parent(nullptr, true);
    if (target) cube->set_position(target->position());
  }
  co_await wait(kAntesDeFormarse);
  // Comes 2 s after the entry: 1.5 s of travel plus 0.5 s.
  if (animator_) animator_->set_trigger(kRea);
}

}  // namespace gf::game
