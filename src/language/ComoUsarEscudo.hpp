// The tutorial hint areas of the early levels: walking in shows a help text and a picture of the
// control (and for some a small animation) for seven seconds, then the hint is gone for good.
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

// What tells one hint of the family from another.
struct MiembroDeAyuda {
  std::string_view linea;  // the log line of every report while the player stands inside
  bool tiene_anim;         // has the demonstration animation `Anim`
};

inline constexpr MiembroDeAyuda kComoUsarEscudo{"Aparece Texto de ayuda como usar el escudo", true};
// The same line as the shield's: the game writes it so.
inline constexpr MiembroDeAyuda kComoDevolverEspada{"Aparece Texto de ayuda como usar el escudo",
                                                    true};
inline constexpr MiembroDeAyuda kComoUsarPlataforma{
    "Aparece Texto de ayuda como usar el plataforma", false};

class AreaDeAyuda : public Component {
 public:
  ObjectRef Imagen;  // the picture of the control to press
  ObjectRef Texto;   // the help text (its Spanish and English labels are a language pair)
  ObjectRef Anim;    // the demonstration, where the member has one

  void on_trigger_stay(Shape& other) override;
  void on_disable() override { contando_ = false; }  // its timer has stopped with it

 protected:
  explicit AreaDeAyuda(const MiembroDeAyuda& miembro) : miembro_(miembro) {}

  template <class T>
  static void describe_member(TypeBuilder<T>& t, const MiembroDeAyuda& m) {
    t.template field<&T::Imagen>("Imagen").template field<&T::Texto>("Texto");
    if (m.tiene_anim) t.template field<&T::Anim>("Anim");
    t.template routine<&T::TiempoParaMorir>("TiempoParaMorir");
  }
  Routine TiempoParaMorir();

 private:
  void Mostrar(bool on);

  const MiembroDeAyuda& miembro_;
  // The first report's timer removes the area 7 s after the first touch; later reports need
  // no timer of their own.
  bool contando_ = false;
};

// A member, registered under its own name (language_types.cpp).
template <const MiembroDeAyuda& M>
class Ayuda final : public AreaDeAyuda {
 public:
  Ayuda() : AreaDeAyuda(M) {}
  static void describe(TypeBuilder<Ayuda>& t) { describe_member(t, M); }
};

}  // namespace gf::game
