// The answer family: each member shows the Spanish or the English label of every pair it holds,
// every frame, after the last language code it received; level members also set the coin
// counters' language in the game manager.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

// One label in each language: the names of the two scene fields.
struct ParDeTextos {
  std::string_view espanol, ingles;
};

// What tells one member of the family from another.
struct MiembroDeRespuesta {
  std::span<const ParDeTextos> pares;
  bool avisa_monedas;  // sends the coin-label message to its GameManager
};

// The behaviour every member shares; members differ only in their table.
class RespuestaDelSelector : public Component {
 public:
  static constexpr std::size_t kMaxPares = 27;

  // The last code received; public so that a scene may preset it.
  std::string idiomaQueSeVaAMostar;
  ObjectRef GameManager;  // members that send the coin-label message

  void on_frame() override;
  void IdiomaElegidoRecibidor(std::string_view code);

  // Spanish label, English label, pair after pair.
  std::array<ObjectRef, 2 * kMaxPares> pares;

 protected:
  explicit RespuestaDelSelector(const MiembroDeRespuesta& miembro) : miembro_(miembro) {}

  // A table longer than kMaxPares is a programming error, reported at registration.
  static void check_size(const MiembroDeRespuesta& m);

  template <class T, std::size_t... I>
  static void describe_pares(TypeBuilder<T>& t, const MiembroDeRespuesta& m,
                             std::index_sequence<I...>) {
    // Only the slots the member uses become fields, under the member's own names.
    ((I < 2 * m.pares.size() ? (void)t.template element_field<&RespuestaDelSelector::pares, I>(
                                   I % 2 == 0 ? m.pares[I / 2].espanol : m.pares[I / 2].ingles)
                             : void()),
     ...);
  }

 private:
  void Mostrar(bool espanol);

  const MiembroDeRespuesta& miembro_;
};

// A member, registered under its own name (language_types.cpp).
template <const MiembroDeRespuesta& M>
class Respuesta final : public RespuestaDelSelector {
 public:
  Respuesta() : RespuestaDelSelector(M) {}

  static void describe(TypeBuilder<Respuesta>& t) {
    check_size(M);
    t.template field<&Respuesta::idiomaQueSeVaAMostar>("idiomaQueSeVaAMostar");
    if (M.avisa_monedas) t.template field<&Respuesta::GameManager>("GameManager");
    describe_pares(t, M, std::make_index_sequence<2 * kMaxPares>{});
    t.template op<&Respuesta::IdiomaElegidoRecibidor>(msg::IdiomaElegidoRecibidor);
  }
};

// ---- the members' tables
extern const MiembroDeRespuesta kActivadorDeDialogos, kActivadorDeDialosM1N1,
    kRespuestaParaOpciones, kRespuestaParaElNivelM1N1, kRespuestaParaElNivelM1N2,
    kRespuestaParaElNivelM1N5, kRespuestaParaElNivelM1N7, kRespuestaParaElNivelM2N8,
    kRespuestaParaElNivelM2N9, kRespuestaParaElNivelM2N10, kRespuestaParaElNivelM2N11,
    kRespuestaParaElNivelM2N12, kRespuestaParaElNivelM2N13, kRespuestaParaElNivelM2N14;

}  // namespace gf::game
