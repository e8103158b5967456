/*
 * Moves a block between two points and paces it by time, not by arrival. on_frame heads for
 * whatever target holds, while the TocaPared routine changes target, animation, sound and shapes
 * on a fixed schedule. StartCrusher sets both going; the end of the cycle switches the patrol off
 * and then re-arms the capsule that its activator had switched off.
 */
#include "enemies/CrusherPatrol.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"

namespace gf::game {
namespace {

constexpr Name kTocaPared{"TocaPared"};
constexpr Name kPreparaAttack{"PreparaAttack"};
constexpr Name kAttack{"Attack"};
constexpr Name kBack{"Back"};
constexpr Name kImpact{"Impact"};
constexpr Name kPreparaBack{"PreparaBack"};
constexpr Name kImpactBack{"ImpactBack"};

constexpr double kArranque = 0.01;
constexpr double kImpacto = 1.5;
constexpr double kPrepararVuelta = 0.3;
constexpr double kAsentarse = 0.3;

}  // namespace

void CrusherPatrol::describe(TypeBuilder<CrusherPatrol>& t) {
  t.field<&CrusherPatrol::speed>("speed", Range::at_least(0))
      .field<&CrusherPatrol::duracion>("duracion", Range::at_least(0))
      .field<&CrusherPatrol::targetGo>("targetGo")
      .field<&CrusherPatrol::targetBack>("targetBack")
      .field<&CrusherPatrol::SonidoImpacto>("SonidoImpacto")
      .field<&CrusherPatrol::target>("target")
      .field<&CrusherPatrol::Inicio>("Inicio")
      .op<&CrusherPatrol::StartCrusher>(msg::StartCrusher)
      .routine<&CrusherPatrol::TocaPared>(kTocaPared);
}

void CrusherPatrol::on_create() {
  _animator = object().get<Animator>();
  box_ = object().get_in_children<BoxShape>(true);
  capsule_ = object().get_in_children<CapsuleShape>(true);
  _crusherPatrol = object().get_in_parents<CrusherPatrol>();
  _audioSource = object().get<SoundSource>();
}

void CrusherPatrol::on_frame() {
  if (!Inicio) return;
  const Object* to = target.get();
  if (!to) return;
  // Scaled frame time: a time scale of 0 holds the crusher where it is.
  const float step = speed * float(world().delta_time());
  // At speed 10 and a frame of 0.02 s the step is 0.2 units, so a duracion of 0.5 s covers about
  // 5.
  object().set_position(move_towards(object().position(), to->position(), step));
}

void CrusherPatrol::StartCrusher() {
  // Nothing in this class sets it back to false: between cycles it is the switched-off component
  // that holds the block still, not this flag.
  Inicio = true;
  target = targetGo;
  start_routine(kTocaPared);
}

Routine CrusherPatrol::TocaPared() {
  if (_animator) _animator->set_bool(kPreparaAttack, false);
  co_await wait(kArranque);

  if (_animator) _animator->set_bool(kAttack, true);
  if (box_) box_->set_enabled(false);
  if (_audioSource) _audioSource->play();
  co_await wait(duracion);

  log_line("El Crusher se Detubo");
  if (_audioSource) _audioSource->pause();
  if (_animator) {
    _animator->set_bool(kAttack, false);
    _animator->set_trigger(kImpact);
  }
  world().instantiate(SonidoImpacto);
  co_await wait(kImpacto);

  if (_animator) _animator->set_trigger(kPreparaBack);
  co_await wait(kPrepararVuelta);

  if (_animator) _animator->set_bool(kBack, true);
  // on_frame turns the block round from here; the sound restarts with it and plays for the whole
  // return stroke.
  target = targetBack;
  if (_audioSource) _audioSource->play();
  co_await wait(duracion);

  if (_animator) {
    _animator->set_bool(kBack, false);
    _animator->set_trigger(kImpactBack);
  }
  // Readies the next strike. The block does not set off for it now, because the patrol is switched
  // off right after.
  target = targetGo;
  if (_crusherPatrol) _crusherPatrol->set_enabled(false);
  if (_audioSource) _audioSource->pause();
  // The routine has to run on after the patrol is switched off, since the shapes come back only
  // after this wait.
  co_await wait(kAsentarse);

  if (box_) box_->set_enabled(true);
  // Comes last because the capsule lets the player start a new cycle, which must not overlap this
  // one. With duracion 1 that is 0.01 + 1 + 1.5 + 0.3 + 1 + 0.3 = 4.11 s after the start.
  if (capsule_) capsule_->set_enabled(true);
}

}  // namespace gf::game
