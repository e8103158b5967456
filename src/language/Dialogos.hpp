// Dialogue boxes: a sentence typed out letter by letter, a continue button once it is whole, and
// after the last sentence the box closes: the story dialogues give control back and unlock the
// vendor, the vendor's own dialogue opens its shop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/ui_text.hpp"

namespace gf::game {

// The typing core every dialogue shares.
class DialogoTecleado : public Component {
 public:
  Ref<UiText> textDisplay;
  std::vector<std::string> sentences;  // at least one
  float typingSpeed = 0.05f;           // seconds after each character
  ObjectRef Player;

  void on_first_frame() override;
  void on_frame() override;
  // Bound to the continue button.
  void NextSentence();

  int sentence_index() const { return index; }

 protected:
  DialogoTecleado(ObjectRef DialogoTecleado::*boton, Name routine)
      : boton_(boton), routine_(routine) {}

  template <class T>
  static void describe_core(TypeBuilder<T>& t) {
    t.template field<&T::textDisplay>("textDisplay")
        .template field<&T::sentences>("sentences")
        .template field<&T::typingSpeed>("typingSpeed", Range::at_least(0, 60))
        .template field<&T::Player>("Player")
        .template op<&T::NextSentence>("NextSentence")
        .template check<&T::check_sentences>();
  }
  std::optional<LoadProblem> check_sentences() const;

  // Types sentence `index`: each character (a whole code point) then a wait of typingSpeed.
  Routine Teclear();
  // After the last sentence, the label already cleared.
  virtual void Terminar() = 0;

  int index = 0;

 private:
  void Escribir();

  ObjectRef DialogoTecleado::*boton_;  // the continue button of the member
  Name routine_;                       // the member's name for its typing routine
};

// A story dialogue. Dialogos holds the Spanish sentences, DialogosEng the English ones; the
// level's language answer keeps only the current language's box active.
class Dialogos : public DialogoTecleado {
 public:
  ObjectRef continueButton;
  ObjectRef EsteDialogo;   // the box, removed at the end
  ObjectRef BoxActivador;  // the activator that opened it, removed so it cannot open again
  ObjectRef Vendedor;      // the vendor's two areas, unlocked at the end
  ObjectRef VendedorBoxHijo;

  Dialogos();
  static void describe(TypeBuilder<Dialogos>& t) { describe_story(t); }

 protected:
  template <class T>
  static void describe_story(TypeBuilder<T>& t) {
    describe_core(t);
    t.template field<&T::continueButton>("continueButton")
        .template field<&T::EsteDialogo>("EsteDialogo")
        .template field<&T::BoxActivador>("BoxActivador")
        .template field<&T::Vendedor>("Vendedor")
        .template field<&T::VendedorBoxHijo>("VendedorBoxHijo")
        .template routine<&T::type>("type");
  }
  void Terminar() override;
  Routine type() { return Teclear(); }
};

class DialogosEng final : public Dialogos {
 public:
  static void describe(TypeBuilder<DialogosEng>& t) { describe_story(t); }
};

// The vendor's dialogue: it ends by opening the vendor's shop.
class DialogosM1N1 final : public DialogoTecleado {
 public:
  ObjectRef BotonContinuar;
  ObjectRef CanvasDialogos;  // hidden at the end
  ObjectRef VendedorReal;    // the vendor figure, shown at the end
  ObjectRef EsteObjeto;      // the holder of this component, switched off at the end
  ObjectRef CanvasMenuVendedro, GridMenuVendedro;  // the shop panel and its backdrop
  ObjectRef Coins, Health;                         // the displays the shop panel replaces

  DialogosM1N1();
  static void describe(TypeBuilder<DialogosM1N1>& t);

 private:
  void Terminar() override;
  Routine Type() { return Teclear(); }
};

}  // namespace gf::game
