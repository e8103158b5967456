/*
 * Types sentences into a label and steps through them. The first frame starts the typing routine;
 * on_frame compares the label with the current sentence and shows the continue button on a full
 * match; NextSentence hides the button, clears the label, then types the next sentence or calls
 * Terminar. These steps share `index`, and each concrete dialogue supplies its button, its routine
 * name and its ending.
 */
#include "language/Dialogos.hpp"

#include <string_view>

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/utf8.hpp"
#include "engine/core/world.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

// ---------------------------------------------------------------- the typing core

std::optional<LoadProblem> DialogoTecleado::check_sentences() const {
  if (sentences.empty())
    return LoadProblem{"sentences", "a dialogue needs at least one sentence; add one"};
  return std::nullopt;
}

void DialogoTecleado::on_first_frame() {
  Escribir();
}

void DialogoTecleado::on_frame() {
  // Never switched off here: NextSentence does that.
  const UiText* label = textDisplay.get();
  // The label's text is the completion signal: for "Hola" the button stays off at "Hol" and comes
  // on at "Hola". An empty sentence matches the cleared label at once.
  if (label && index < static_cast<int>(sentences.size()) &&
      label->text() == sentences[static_cast<std::size_t>(index)])
    set_active(this->*boton_, true);
}

void DialogoTecleado::NextSentence() {
  set_active(this->*boton_, false);
  // Teclear only appends, so the old sentence has to go before the next one starts.
  if (UiText* label = textDisplay.get()) label->set_text("");
  // With three sentences, 0 and 1 advance and 2 ends. The cast to int makes an empty list give -1,
  // which also ends instead of wrapping round.
  if (index < static_cast<int>(sentences.size()) - 1) {
    ++index;
    Escribir();
    return;
  }
  Terminar();
}

void DialogoTecleado::Escribir() {
  // A sentence still typing (a press through a message, not the hidden button) stops, so two
  // never interleave their letters.
  stop_routine(routine_);
  start_routine(Teclear(), routine_);
}

Routine DialogoTecleado::Teclear() {
  if (index < 0 || index >= static_cast<int>(sentences.size())) co_return;
  const std::string& sentence = sentences[static_cast<std::size_t>(index)];
  for (std::size_t at = 0; at < sentence.size();) {
    // `at` counts bytes but stops on character boundaries: in "Sí" it goes 0, 1, 3, so the label
    // never holds half of the two-byte letter.
    const std::size_t next = utf8_next(sentence, at);
    if (UiText* label = textDisplay.get())
      label->append_text(std::string_view(sentence).substr(at, next - at));
    at = next;
    co_await wait(typingSpeed);
  }
}

// ---------------------------------------------------------------- story dialogues

Dialogos::Dialogos()
    : DialogoTecleado(static_cast<ObjectRef DialogoTecleado::*>(&Dialogos::continueButton),
                      Name("type")) {}

void Dialogos::Terminar() {
  gf::send(Player.get(), msg::PlayerFreezeGeneralReanudar);
  set_active(continueButton, false);
  if (Object* caja = EsteDialogo.get()) world().remove(*caja);
  if (Object* activador = BoxActivador.get()) world().remove(*activador);
  gf::send(Vendedor.get(), msg::ActivaElBoxVendedor);
  gf::send(VendedorBoxHijo.get(), msg::ActivaElBoxVendedor);
  // Last, because the steps above still read this component's references.
  world().remove(object());
}

// ---------------------------------------------------------------- the vendor's dialogue

DialogosM1N1::DialogosM1N1()
    : DialogoTecleado(static_cast<ObjectRef DialogoTecleado::*>(&DialogosM1N1::BotonContinuar),
                      Name("Type")) {}

void DialogosM1N1::describe(TypeBuilder<DialogosM1N1>& t) {
  using C = DialogosM1N1;
  describe_core(t);
  t.field<&C::BotonContinuar>("BotonContinuar")
      .field<&C::CanvasDialogos>("CanvasDialogos")
      .field<&C::VendedorReal>("VendedorReal")
      .field<&C::EsteObjeto>("EsteObjeto")
      .field<&C::CanvasMenuVendedro>("CanvasMenuVendedro")
      .field<&C::GridMenuVendedro>("GridMenuVendedro")
      .field<&C::Coins>("Coins")
      .field<&C::Health>("Health")
      .routine<&C::Type>("Type");
}

// Nothing is removed, and `index` stays on the last sentence, so a further NextSentence call comes
// straight back here.
void DialogosM1N1::Terminar() {
  set_active(BotonContinuar, false);
  set_active(CanvasDialogos, false);
  gf::send(Player.get(), msg::FinalizaDialogoPlayer);
  set_active(VendedorReal, true);
  set_active(CanvasMenuVendedro, true);
  set_active(GridMenuVendedro, true);
  set_active(Coins, false);
  set_active(Health, false);
  // Only switched off: shown again it keeps its place and types nothing by itself.
  set_active(EsteObjeto, false);
}

}  // namespace gf::game
