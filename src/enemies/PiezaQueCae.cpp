/*
 * Lets go of scenery, fades it and removes it. A CaenRocas message reaches CaenRocasReceptor,
 * which frees the body or joint that on_create looked up and then calls desaparecer. That starts
 * the shared fade routine, which ends by removing the object. The four receiver classes differ
 * only in the constant they pass to the base constructor and in the level fields they expose.
 */
#include "enemies/PiezaQueCae.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {

constexpr Name kFade{"TiempoParaDesaparecerRocas"};
constexpr double kPaso = 0.05;
constexpr double kEsperaColgados = 3;

using S = CaenRocasReceptor::Suelta;
// The receivers keep a reference to their entry, not a copy, so these constants must live as long
// as the program. Where the bool is true the last number is not read.
constexpr CaenRocasReceptor::Miembro kCuboFall{S::Cuerpo, true, 0};
constexpr CaenRocasReceptor::Miembro kBloque{S::JuntaDeDistancia, false, kEsperaColgados};
constexpr CaenRocasReceptor::Miembro kCadena{S::Bisagra, false, kEsperaColgados};
constexpr CaenRocasReceptor::Miembro kBloqueoRN4{S::Nada, true, 0};

}  // namespace

void PiezaQueCae::on_create() {
  sprite_ = object().get<Sprite>();
}

void PiezaQueCae::desaparecer(double espera) {
  // The routine takes an argument, so it is started from a call and not by name alone, as Piedra
  // does with CaerPared.
  start_routine(TiempoParaDesaparecerRocas(espera), kFade);
}

Routine PiezaQueCae::TiempoParaDesaparecerRocas(double espera) {
  log_line("Efecto FadeOut de las piedras");
  co_await wait(espera);
  // Single precision as the level's art expects: 1.00, 0.95 ... 0.05, then a last value a hair
  // below zero, which is held at 0 (a colour's alpha never goes negative).
  for (float a = 1.0f; a >= -0.05f; a -= 0.05f) {
    if (sprite_) sprite_->color.a = std::max(a, 0.f);
    // This wait also follows the last tint, so the fade takes 21 x 0.05 = 1.05 s after `espera`.
    co_await wait(kPaso);
  }
  // Another fade on the same piece may already have asked for the removal.
  if (!object().removal_pending()) world().remove(object());
}

// ---------------------------------------------------------------- receivers

void CaenRocasReceptor::on_create() {
  PiezaQueCae::on_create();
  // At most one of body_ and joint_ is set here; the one left null makes CaenRocas skip that step.
  switch (miembro_.suelta) {
    case Suelta::Cuerpo:
      body_ = object().get<Body>();
      break;
    case Suelta::JuntaDeDistancia:
      joint_ = object().get_in_children<DistanceJoint>(true);
      break;
    case Suelta::Bisagra:
      joint_ = object().get_in_children<HingeJoint>(true);
      break;
    case Suelta::Nada:
      break;
  }
}

void CaenRocasReceptor::CaenRocas() {
  if (body_) body_->set_body_type(BodyType::Dynamic);
  if (a_capa_de_caidos()) object().set_layer(layer::DeadThings);
  if (joint_) joint_->set_enabled(false);
  // A bridge block or chain link waits 3 s and is gone after about 4.05 s; the other two take the
  // wait from their level field.
  desaparecer(miembro_.espera_del_nivel ? double(tiempo_del_nivel()) : miembro_.espera);
}

CuboFallScript::CuboFallScript() : CaenRocasReceptor(kCuboFall) {}
CaeBloqueDePlatadroma::CaeBloqueDePlatadroma() : CaenRocasReceptor(kBloque) {}
caenbloqueconcadena::caenbloqueconcadena() : CaenRocasReceptor(kCadena) {}
DesapareceCuboRN4::DesapareceCuboRN4() : CaenRocasReceptor(kBloqueoRN4) {}

void CuboFallScript::describe(TypeBuilder<CuboFallScript>& t) {
  t.field<&CuboFallScript::TiempoParaDesaparecer>("TiempoParaDesaparecer", Range::at_least(0))
      .field<&CuboFallScript::CambiarLayerAHit>("CambiarLayerAHit")
      .op<&CaenRocasReceptor::CaenRocas>(msg::CaenRocas);
}

void CaeBloqueDePlatadroma::describe(TypeBuilder<CaeBloqueDePlatadroma>& t) {
  t.op<&CaenRocasReceptor::CaenRocas>(msg::CaenRocas);
}

void caenbloqueconcadena::describe(TypeBuilder<caenbloqueconcadena>& t) {
  t.op<&CaenRocasReceptor::CaenRocas>(msg::CaenRocas);
}

void DesapareceCuboRN4::describe(TypeBuilder<DesapareceCuboRN4>& t) {
  t.field<&DesapareceCuboRN4::TiempoParaDesaparecer>("TiempoParaDesaparecer", Range::at_least(0))
      .op<&CaenRocasReceptor::CaenRocas>(msg::CaenRocas);
}

}  // namespace gf::game
