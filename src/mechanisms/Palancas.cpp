/*
 * Gives the levers one shared cycle and lets each kind fill in what a pull does. An interaction
 * shape in the area leads to pull, which marks the lever busy and starts a routine: Delay waits,
 * calls act and hands over to DesaPala, which waits again and frees the lever. The hold lever
 * skips Delay and acts through at_handle_down and at_return instead. Members differ in their Kind,
 * default delay, field names and hooks. busy_ guards the whole cycle, and the area is off for
 * nearly all of it.
 */
#include "mechanisms/Palancas.hpp"

#include "economy/TriggerArea.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kPalanca{"Palanca"};
constexpr Name kTiempoParaSubirse{"TiempoParaSubirse"};
constexpr Name kTiempoParaActivarse{"TiempoParaActivarse"};
constexpr float kSegundosParaSubirse = 1.0f;  // the default of members with that field
// The platform level 4's respawner clones from its template "PlataformaMovediza (2)".
constexpr const char* kPlataformaNivel4 = "PlataformaMovediza (2)(Clone)";
constexpr Name kWaypoint{"Waypoint"};

// The member table: delay routine, pull test, log line.
const LeverCycle::Kind kSubirse{kTiempoParaSubirse};
const LeverCycle::Kind kActivarse{kTiempoParaActivarse};
// The empty name makes pull go straight to DesaPala, so act is not called for this kind. It pulls
// on stay, so an interaction shape still inside can pull again once the lever is free.
const LeverCycle::Kind kHold{Name(), true, true};
}  // namespace

// ---------------------------------------------------------------- the cycle

void LeverCycle::on_create() {
  animator_ = object().get<Animator>();
  area_ = own_trigger_area(object());
  audio_ = object().get<SoundSource>();
}

void LeverCycle::on_first_frame() {
  if (area_) area_->set_enabled(true);
}

void LeverCycle::on_enable() {
  // Switched off in the middle of a cycle, the lever lost the routine that would have freed it
  // (level 4's lever goes away by itself when the hero dies): back on, it is free again.
  // Its return step runs then, so the hold lever's platform stops too.
  if (busy_ && !running()) {
    // Only the end of the cycle is made up for: an act still waiting in the lost Delay is not
    // carried out.
    at_return();
    make_available();
  }
}

void LeverCycle::on_trigger_enter(Shape& other) {
  if (!kind_.pulls_while_inside && (other.tag() == tag::Interactuar)) pull();
}

void LeverCycle::on_trigger_stay(Shape& other) {
  if (kind_.pulls_while_inside && (other.tag() == tag::Interactuar)) pull();
}

// The hooks have fixed places: at_pull_first before the handle moves, at_handle_down right after
// the animator is told, at_pull once the sign is hidden. A member picks the hook by when its
// messages must go out.
void LeverCycle::pull() {
  // The area is off while busy; two interaction shapes in one report still make one pull.
  if (busy_) return;
  // Raised before any hook runs, so a pull arriving from inside one returns at once.
  busy_ = true;
  at_pull_first();
  if (animator_) animator_->set_bool(kPalanca, true);
  at_handle_down();
  if (audio_) audio_->play();
  set_active(Senaletica, false);
  at_pull();
  if (kind_.delay_routine.empty())
    start_routine(kDesaPala);
  else
    start_routine(kind_.delay_routine);
  if (area_) area_->set_enabled(false);
  if (kind_.logs_pull) log_line("Activar Palanca");
}

// The lever is busy for delay_ plus return_: with 1 s and 3 s, act runs at 1 s and the lever is
// free at 4 s.
Routine LeverCycle::Delay() {
  co_await wait(delay_);
  act();
  start_routine(kDesaPala);
}

Routine LeverCycle::DesaPala() {
  co_await wait(return_);
  // Comes before the lever is freed, so the hold lever's platform is paused before a new pull can
  // start it again.
  at_return();
  make_available();
}

// Undoes what pull changed on the lever itself: busy mark, area, handle and sign. on_enable uses
// it too, so it must not rely on a routine having run.
void LeverCycle::make_available() {
  busy_ = false;
  if (area_) area_->set_enabled(true);
  if (animator_) animator_->set_bool(kPalanca, false);
  set_active(Senaletica, true);
}

// ---------------------------------------------------------------- the members

PalancaScript::PalancaScript() : LeverCycle(kSubirse, kSegundosParaSubirse) {}

// The two inherited waits are bound under the names this member's level data uses; other members
// bind the same fields under different names.
void PalancaScript::describe(TypeBuilder<PalancaScript>& t) {
  t.field<&PalancaScript::return_>("TiempoVolver")
      .field<&PalancaScript::PlataformaMovediza>("PlataformaMovediza")
      .field<&PalancaScript::delay_>("SegundosParaSubirse")
      .field<&PalancaScript::Senaletica>("Senaletica");
  // pull starts the delay by the name in the member's Kind, so the name given here has to match
  // it: kTiempoParaSubirse goes with kSubirse.
  describe_routines(t, kTiempoParaSubirse);
}

void PalancaScript::act() {
  gf::send(PlataformaMovediza.get(), msg::CambiarTarget);
}

PalancaScriptM1N4::PalancaScriptM1N4() = default;

void PalancaScriptM1N4::describe(TypeBuilder<PalancaScriptM1N4>& t) {
  t.field<&PalancaScriptM1N4::return_>("TiempoVolver")
      .field<&PalancaScriptM1N4::PlataformaMovediza>("PlataformaMovediza")
      .field<&PalancaScriptM1N4::delay_>("SegundosParaSubirse")
      .field<&PalancaScriptM1N4::Senaletica>("Senaletica")
      .field<&PalancaScriptM1N4::Player>("Player");
  describe_routines(t, kTiempoParaSubirse);
}

// Refreshes PlataformaMovediza on each frame, so a value set in the level is soon overwritten and
// a pull addresses the newest clone.
void PalancaScriptM1N4::on_frame() {
  // Each revival clones the platform anew and the old clones stay: the newest is the live one.
  PlataformaMovediza = world().find_newest(kPlataformaNivel4);
  Object* player = Player.get();
  // With no hero to follow, the lever keeps its current active state.
  if (!player) return;
  // Off, the lever no longer watches; the restoring area of the level brings it back.
  object().set_active(player->active());
}

PalancaBisagras::PalancaBisagras() : LeverCycle(kSubirse, kSegundosParaSubirse) {}

void PalancaBisagras::describe(TypeBuilder<PalancaBisagras>& t) {
  t.field<&PalancaBisagras::return_>("TiempoVolver")
      .field<&PalancaBisagras::_Bisagra0>("_Bisagra0")
      .field<&PalancaBisagras::_Bisagra1>("_Bisagra1")
      .field<&PalancaBisagras::delay_>("SegundosParaSubirse")
      .field<&PalancaBisagras::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaSubirse);
}

// One pull sends the same message to both hinges, after the delay.
void PalancaBisagras::act() {
  gf::send(_Bisagra0.get(), msg::ActivarBisagras);
  gf::send(_Bisagra1.get(), msg::ActivarBisagras);
}

// The delay defaults to 0 here, so the level's SegundosParaActivarse decides how long act waits.
PalancaRN4::PalancaRN4() : LeverCycle(kActivarse, 0) {}

void PalancaRN4::describe(TypeBuilder<PalancaRN4>& t) {
  t.field<&PalancaRN4::delay_>("SegundosParaActivarse")
      .field<&PalancaRN4::return_>("TiempoParaVolverAEstarDisponible")
      .field<&PalancaRN4::Bloqueador>("Bloqueador")
      .field<&PalancaRN4::Camara>("Camara")
      .field<&PalancaRN4::Playa>("Playa")
      .field<&PalancaRN4::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaActivarse);
}

// Blocker, camera and Playa all get their messages together once the delay is over, unlike
// PalancaPinchoCamM2N7, which splits them.
void PalancaRN4::act() {
  gf::send(Bloqueador.get(), msg::Hide);
  gf::send(Camara.get(), msg::Accion);
  gf::send(Playa.get(), msg::PlayerNivel3PalancaBisagra);
}

PalancaPinchosScript::PalancaPinchosScript() : LeverCycle(kActivarse, 0) {}

void PalancaPinchosScript::describe(TypeBuilder<PalancaPinchosScript>& t) {
  t.field<&PalancaPinchosScript::delay_>("SegundosParaActivarse")
      .field<&PalancaPinchosScript::return_>("TiempoParaVolverAEstarDisponible")
      .field<&PalancaPinchosScript::PinchosHideScript>("PinchosHideScript")
      .field<&PalancaPinchosScript::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaActivarse);
}

// Hide goes out once per cycle; nothing is sent when the lever returns, so freeing it does not by
// itself undo the hiding.
void PalancaPinchosScript::act() {
  gf::send(PinchosHideScript.get(), msg::Hide);
}

PalancaPinchoCamM2N7::PalancaPinchoCamM2N7() : LeverCycle(kActivarse, 0) {}

void PalancaPinchoCamM2N7::describe(TypeBuilder<PalancaPinchoCamM2N7>& t) {
  t.field<&PalancaPinchoCamM2N7::delay_>("SegundosParaActivarse")
      .field<&PalancaPinchoCamM2N7::return_>("TiempoParaVolverAEstarDisponible")
      .field<&PalancaPinchoCamM2N7::PinchosHideScript>("PinchosHideScript")
      .field<&PalancaPinchoCamM2N7::Cam>("Cam")
      .field<&PalancaPinchoCamM2N7::Player>("Player")
      .field<&PalancaPinchoCamM2N7::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaActivarse);
}

// Camera and hero are told at the pull itself, while Hide waits for act: with
// SegundosParaActivarse at 2, it follows two seconds later.
void PalancaPinchoCamM2N7::at_pull() {
  gf::send(Cam.get(), msg::Action2);
  gf::send(Player.get(), msg::PlayerNivel3PalancaBisagra);
}

void PalancaPinchoCamM2N7::act() {
  gf::send(PinchosHideScript.get(), msg::Hide);
}

PalancaMovedizaM2N14::PalancaMovedizaM2N14() : LeverCycle(kSubirse, kSegundosParaSubirse) {}

void PalancaMovedizaM2N14::describe(TypeBuilder<PalancaMovedizaM2N14>& t) {
  t.field<&PalancaMovedizaM2N14::return_>("TiempoVolver")
      .field<&PalancaMovedizaM2N14::PlataformaMovediza>("PlataformaMovediza")
      .field<&PalancaMovedizaM2N14::delay_>("SegundosParaSubirse")
      .field<&PalancaMovedizaM2N14::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaSubirse);
}

void PalancaMovedizaM2N14::act() {
  // Once on, the mover follows its waypoints for good; a second pull changes nothing.
  Object* platform = PlataformaMovediza.get();
  // The mover's type is looked up by its registered name, so this code needs no declaration of it.
  // If the name were registered differently, the pull would still animate but the platform would
  // stay as it is.
  const TypeInfo* waypoint = registry().find(kWaypoint.text());
  if (!platform || !waypoint) return;
  // Enables the component only, not the platform object; a platform without that component is left
  // alone.
  if (Component* mover = platform->get(*waypoint)) mover->set_enabled(true);
}

PalancaParaPuertaN6R::PalancaParaPuertaN6R() : PalancaParaPuertaN6R(msg::ActivaSecu) {}
// The message is the only thing a derived door lever has to supply; the delay, fields and act are
// shared.
PalancaParaPuertaN6R::PalancaParaPuertaN6R(Name message)
    : LeverCycle(kSubirse, kSegundosParaSubirse), message_(message) {}

void PalancaParaPuertaN6R::describe(TypeBuilder<PalancaParaPuertaN6R>& t) {
  t.field<&PalancaParaPuertaN6R::return_>("TiempoVolver")
      .field<&PalancaParaPuertaN6R::Puerta1>("Puerta1")
      .field<&PalancaParaPuertaN6R::Puerta2>("Puerta2")
      .field<&PalancaParaPuertaN6R::delay_>("SegundosParaSubirse")
      .field<&PalancaParaPuertaN6R::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaSubirse);
}

// Both doors get whatever message the constructor stored, so the forward and the return lever run
// the same code.
void PalancaParaPuertaN6R::act() {
  gf::send(Puerta1.get(), message_);
  gf::send(Puerta2.get(), message_);
}

PalancaParaPuertaVuelveN6R::PalancaParaPuertaVuelveN6R()
    : PalancaParaPuertaN6R(msg::ActivaSecuVuelve) {}

// The fields are inherited but bound again for this type, so a field added to the base lever's
// list must be added here as well.
void PalancaParaPuertaVuelveN6R::describe(TypeBuilder<PalancaParaPuertaVuelveN6R>& t) {
  t.field<&PalancaParaPuertaVuelveN6R::return_>("TiempoVolver")
      .field<&PalancaParaPuertaVuelveN6R::Puerta1>("Puerta1")
      .field<&PalancaParaPuertaVuelveN6R::Puerta2>("Puerta2")
      .field<&PalancaParaPuertaVuelveN6R::delay_>("SegundosParaSubirse")
      .field<&PalancaParaPuertaVuelveN6R::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaSubirse);
}

PuertaSubePalancaN7R::PuertaSubePalancaN7R() : LeverCycle(kSubirse, kSegundosParaSubirse) {}

void PuertaSubePalancaN7R::describe(TypeBuilder<PuertaSubePalancaN7R>& t) {
  t.field<&PuertaSubePalancaN7R::return_>("TiempoVolver")
      .field<&PuertaSubePalancaN7R::Puerta>("Puerta")
      .field<&PuertaSubePalancaN7R::Cam>("Cam")
      .field<&PuertaSubePalancaN7R::Player>("Player")
      .field<&PuertaSubePalancaN7R::delay_>("SegundosParaSubirse")
      .field<&PuertaSubePalancaN7R::Senaletica>("Senaletica");
  describe_routines(t, kTiempoParaSubirse);
}

// Sent before the handle moves, so the hero hears of the pull first; door and camera follow in
// act, one second later by default.
void PuertaSubePalancaN7R::at_pull_first() {
  gf::send(Player.get(), msg::PlayerNivel3PalancaBisagra);
}

void PuertaSubePalancaN7R::act() {
  gf::send(Puerta.get(), msg::PuertaSeActivaYSube);
  gf::send(Cam.get(), msg::Action);
}

// The 0 is not waited for, since kHold has no delay routine; return_ alone sets the length of the
// cycle.
Palanca::Palanca() : LeverCycle(kHold, 0) {}

void Palanca::describe(TypeBuilder<Palanca>& t) {
  // return_ appears as TiempoSubida because it is how long the platform runs per pull: at 3, it is
  // started at the pull and paused three seconds later.
  t.field<&Palanca::Plataforma>("Plataforma").field<&Palanca::return_>("TiempoSubida");
  describe_routines(t, Name());
}

// Pairs with at_return: each start sent here is followed by a pause when DesaPala ends, or from
// on_enable if the routine was lost.
void Palanca::at_handle_down() {
  gf::send(Plataforma.get(), msg::ActivaScriptPalanca);
}

void Palanca::at_return() {
  gf::send(Plataforma.get(), msg::PausaScriptPalanca);
}

}  // namespace gf::game
