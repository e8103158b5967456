/*
 * Polls its own label each frame for a pending reward and turns a positive number into one opening
 * of the reward panel. Recompensa shows the panel, drops the coin shower, hides the level selector
 * and writes 0 back to the label, which keeps the next frame from opening it again. AnunRepe
 * counts these openings, and DesabilitarBotonRecompensa reads it to swap the video button for the
 * unavailable one.
 */
#include "economy/RecompensaCanvasSwitchScript.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace gf::game {
namespace {
constexpr Name kRecompensa{"Recompensa"};
constexpr Name kMonedasDePrueba{"MonedasDePrueba"};
constexpr int kRecompensasPorVisita = 6;
}  // namespace

void RecompensaCanvasSwitchScript::describe(TypeBuilder<RecompensaCanvasSwitchScript>& t) {
  using C = RecompensaCanvasSwitchScript;
  t.field<&C::CanvasRecompesa>("CanvasRecompesa")
      .field<&C::GridRecompesa>("GridRecompesa")
      .field<&C::Monedas>("Monedas")
      .field<&C::Moneda>("Moneda")
      .field<&C::Flecha>("Flecha")
      .field<&C::CnvasSelectorDeNiveles>("CnvasSelectorDeNiveles")
      .field<&C::GridSelectorDeNiveles>("GridSelectorDeNiveles")
      .field<&C::BotonVideoRecompensa>("BotonVideoRecompensa")
      .field<&C::BotonRecompensaNoDisponible>("BotonRecompensaNoDisponible")
      .field<&C::IniciarmonedasPrueba>("IniciarmonedasPrueba")
      .op<&C::EliminarMonedas>("EliminarMonedas")
      .op<&C::DesabilitarBotonRecompensa>("DesabilitarBotonRecompensa")
      .op<&C::PruebaDeMonedas>("PruebaDeMonedas");
}

void RecompensaCanvasSwitchScript::on_create() {
  TxtPoints = object().get<UiText>();
}

void RecompensaCanvasSwitchScript::on_frame() {
  MonedasEnScena = ObjectRef(world().find("Monedas(Clone)"));
  // Must come before the parse: from_chars leaves its target unchanged when the text does not
  // start with a number or the number overflows, and last frame's reward would count again.
  puntos = 0;
  if (UiText* label = TxtPoints.get()) {
    // Anything but a whole number counts as no reward.
    const std::string& text = label->text();
    std::from_chars(text.data(), text.data() + text.size(), puntos);
  }
  // The cache starts as 0 with the text "0", so the first string is built when the number first
  // leaves 0.
  if (puntos != puntos_line_for_) {
    puntos_line_for_ = puntos;
    puntos_line_ = std::to_string(puntos);
  }
  log_line(puntos_line_);
  if (puntos > 0) start_routine(Recompensa(), kRecompensa);
  if (IniciarmonedasPrueba) start_routine(MonedasDePrueba(), kMonedasDePrueba);
}

Routine RecompensaCanvasSwitchScript::Recompensa() {
  set_active(CanvasRecompesa, true);
  set_active(GridRecompesa, true);
  world().instantiate(Monedas);
  set_active(Moneda, false);
  set_active(Flecha, false);
  set_active(CnvasSelectorDeNiveles, false);
  set_active(GridSelectorDeNiveles, false);
  // Reset in the same frame, so one finished video opens the panel once.
  if (UiText* label = TxtPoints.get()) label->set_text("0");
  ++AnunRepe;
  co_await next_frame();
}

Routine RecompensaCanvasSwitchScript::MonedasDePrueba() {
  world().instantiate(Monedas);
  // Clearing the switch stops on_frame from starting another shower on the next frame.
  IniciarmonedasPrueba = false;
  co_await next_frame();
}

void RecompensaCanvasSwitchScript::EliminarMonedas() {
  if (Object* lluvia = MonedasEnScena.get()) world().remove(*lluvia);
}

void RecompensaCanvasSwitchScript::DesabilitarBotonRecompensa() {
  // Only a count of exactly 6 swaps the buttons: at 5 the call changes nothing.
  if (AnunRepe != kRecompensasPorVisita) return;
  set_active(BotonVideoRecompensa, false);
  set_active(BotonRecompensaNoDisponible, true);
}

void RecompensaCanvasSwitchScript::PruebaDeMonedas() {
  world().instantiate(Monedas);
  IniciarmonedasPrueba = false;
}

}  // namespace gf::game
