/*
 * Moves the cube between two states, carried and free, and keeps body type, parent, solid box and
 * sign in step with ElJugadorTieneElObjeto. Touching an Interactuar shape starts the carry; the
 * button or the touch control goes through drop, which lets go only when TocoPared is false. The
 * trigger callbacks maintain that flag from the list of walls inside the area. Messages from
 * outside hide, show, free or destroy the cube, and two routines handle the delayed steps.
 */
#include "mechanisms/CuboDeCompania.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/sprite.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kBumCubo{"BumCubo"};
constexpr Name kTiempoParaDestruirelCubo{"TiempoParaDestruirelCubo"};
constexpr Name kSenaletica2S{"Senaletica2S"};
constexpr float kAlzar = 0.03f;
constexpr double kAntesDeDesaparecer = 2;
constexpr double kAntesDeLaSenal = 1;
}  // namespace

void CuboDeCompania::describe(TypeBuilder<CuboDeCompania>& t) {
  t.field<&CuboDeCompania::Player>("Player")
      .field<&CuboDeCompania::Box>("Box")
      .field<&CuboDeCompania::Senaletica>("Senaletica")
      .field<&CuboDeCompania::ElJugadorTieneElObjeto>("ElJugadorTieneElObjeto")
      .field<&CuboDeCompania::TocoPared>("TocoPared")
      .field<&CuboDeCompania::SonidoCuboDestruido>("SonidoCuboDestruido")
      .field<&CuboDeCompania::ImagenForText>("ImagenForText")
      .field<&CuboDeCompania::TextNoSePuedeSoltarObjeto>("TextNoSePuedeSoltarObjeto")
      .field<&CuboDeCompania::TienePortalPurple>("TienePortalPurple")
      .field<&CuboDeCompania::TienePortalPurple2>("TienePortalPurple2")
      .field<&CuboDeCompania::TienePortalPurple3>("TienePortalPurple3")
      .field<&CuboDeCompania::TienePortalPurple4>("TienePortalPurple4")
      .field<&CuboDeCompania::PortalPurple>("PortalPurple")
      .field<&CuboDeCompania::PortalPurple2>("PortalPurple2")
      .field<&CuboDeCompania::PortalPurple3>("PortalPurple3")
      .field<&CuboDeCompania::PortalPurple4>("PortalPurple4");
  t.op<&CuboDeCompania::InteractuarSoltarTouch>("InteractuarSoltarTouch")
      .op<&CuboDeCompania::DestruirCubo>(msg::DestruirCubo)
      .op<&CuboDeCompania::DesapareceCubo>(msg::DesapareceCubo)
      .op<&CuboDeCompania::ApareceCubo>(msg::ApareceCubo)
      .op<&CuboDeCompania::DesapareceKey>(msg::DesapareceKey)
      .op<&CuboDeCompania::ApareceKey>(msg::ApareceKey);
}

void CuboDeCompania::on_create() {
  body_ = object().get<Body>();
  sprite_ = object().get<Sprite>();
  animator_ = object().get<Animator>();
  if (const Input* in = world().service<Input>()) drop_button_ = in->button_id("InteractuarSoltar");
}

void CuboDeCompania::on_frame() {
  if (const Input* in = world().service<Input>(); in && in->went_down(drop_button_)) drop();
}

void CuboDeCompania::on_trigger_enter(Shape& other) {
  const Name t = other.tag();
  if (t == tag::Interactuar) {
    // No test of the state: a second touch while carried lifts the cube again.
    ElJugadorTieneElObjeto = true;
    set_active(Box, false);
    set_active(Senaletica, false);
    if (body_) {
      // A kinematic body ignores forces but goes on moving at whatever velocity it has, so both
      // velocities are zeroed or a cube caught in mid-fall would drift out of the hero's hands.
      body_->set_body_type(BodyType::Kinematic);
      body_->set_velocity({});
      body_->set_angular_velocity(0);
    }
    object().set_parent(Player.get(), true);
    // Up along the cube's own vertical axis.
    const float r = object().rotation() * kDegToRad;
    // With the cube upright (0 degrees) the step is (0, 0.03); turned to 90 degrees it is (-0.03,
    // 0).
    object().translate(Vec2(-std::sin(r), std::cos(r)) * kAlzar);
  } else if (t == tag::Plataforma) {
    // A carried cube already follows the hero as a child, so it must not start following a
    // platform as well.
    if (!ElJugadorTieneElObjeto) object().ride(&other.object());
  } else if (t == tag::Wall) {
    if (std::find(walls_.begin(), walls_.end(), &other) == walls_.end()) walls_.push_back(&other);
    TocoPared = true;
  }
}

void CuboDeCompania::on_trigger_stay(Shape& other) {
  if (other.tag() == tag::Wall) TocoPared = true;
}

void CuboDeCompania::on_trigger_leave(Shape& other) {
  // No tag test is needed: erasing a shape that is not listed changes nothing. With two walls
  // listed, the first to leave keeps TocoPared true and the second clears it.
  std::erase(walls_, &other);
  if (walls_.empty()) TocoPared = false;
}

void CuboDeCompania::on_disable() {
  walls_.clear();
  TocoPared = false;
}

void CuboDeCompania::InteractuarSoltarTouch() {
  drop();
}

void CuboDeCompania::drop() {
  if (!TocoPared) release();
  // After a release the carried flag is already false, so the notice appears only when a wall
  // blocked the drop of a cube that is really being carried.
  if (ElJugadorTieneElObjeto && TocoPared) {
    for (ObjectRef* notice : {&ImagenForText, &TextNoSePuedeSoltarObjeto}) {
      set_active(*notice, true);
      gf::send(notice->get(), msg::ActivaDesactivaSoltarObjeto);
    }
  }
}

// Undoes the pickup step by step. TocoPared is not tested here but in drop, which lets outside
// callers free the cube beside a wall.
void CuboDeCompania::release() {
  ElJugadorTieneElObjeto = false;
  set_active(Box, true);
  set_active(Senaletica, true);
  object().set_parent(nullptr, true);
  if (body_) body_->set_body_type(BodyType::Dynamic);
}

// The sound, the layer change, the animation and the portal messages all happen at once; only the
// removal waits, 2 seconds, which leaves the breaking animation time to show. A portal is told
// only if its TienePortalPurple flag is set.
void CuboDeCompania::DestruirCubo() {
  world().instantiate(SonidoCuboDestruido);
  if (Object* box = Box.get()) box->set_layer(layer::DeadThings);
  if (animator_) animator_->set_trigger(kBumCubo);
  const std::pair<bool, ObjectRef*> portals[] = {{TienePortalPurple, &PortalPurple},
                                                 {TienePortalPurple2, &PortalPurple2},
                                                 {TienePortalPurple3, &PortalPurple3},
                                                 {TienePortalPurple4, &PortalPurple4}};
  for (const auto& [told, portal] : portals)
    if (told) gf::send(portal->get(), msg::CuboDestrudioParaFalseTieneCubo);
  start_routine(TiempoParaDestruirelCubo(), kTiempoParaDestruirelCubo);
}

Routine CuboDeCompania::TiempoParaDestruirelCubo() {
  co_await wait(kAntesDeDesaparecer);
  world().remove(object());
}

// Hides the picture only: the body, the shapes and the carried state stay as they were.
void CuboDeCompania::DesapareceCubo() {
  if (sprite_) sprite_->visible = false;
}

// Frees the cube as release does, wall or not, and also makes it visible. The sign differs: it
// goes off first and comes back 1 second later through Senaletica2S.
void CuboDeCompania::ApareceCubo() {
  if (body_) body_->set_body_type(BodyType::Dynamic);
  if (sprite_) sprite_->visible = true;
  ElJugadorTieneElObjeto = false;
  set_active(Box, true);
  object().set_parent(nullptr, true);
  set_active(Senaletica, false);
  start_routine(Senaletica2S(), kSenaletica2S);
}

Routine CuboDeCompania::Senaletica2S() {
  co_await wait(kAntesDeLaSenal);
  set_active(Senaletica, true);
}

// Hides the cube only while it has a parent, as it does when carried. ApareceKey makes no such
// test, so a cube hidden in the hero's hands and then released can still be shown again.
void CuboDeCompania::DesapareceKey() {
  if (sprite_ && object().parent()) sprite_->visible = false;
}

void CuboDeCompania::ApareceKey() {
  if (sprite_) sprite_->visible = true;
}

}  // namespace gf::game
