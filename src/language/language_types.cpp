// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "language/ActivadorDialogo.hpp"
#include "language/ComoUsarEscudo.hpp"
#include "language/Dialogos.hpp"
#include "language/LetreroScript.hpp"
#include "language/RespuestaDelSelector.hpp"
#include "language/SelectorDeIdioma.hpp"
#include "language/TiempoDeSonidoEspada.hpp"

namespace gf::game {

// Ties each string that scene data may use to the C++ type built for it. The string is the
// contract: renaming a C++ type or table is a local change, but altering a string cuts off the
// scenes that name it.
void register_language_types(Registry& r) {
  r.add<ActivadorDialogo>("ActivadorDialogo");
  r.add<Ayuda<kComoDevolverEspada>>("ComoDevolverEspada");
  r.add<Ayuda<kComoUsarEscudo>>("ComoUsarEscudo");
  r.add<Ayuda<kComoUsarPlataforma>>("ComoUsarPlataforma");
  r.add<Dialogos>("Dialogos");
  r.add<DialogosEng>("DialogosEng");
  r.add<DialogosM1N1>("DialogosM1N1");
  r.add<LetreroScript>("LetreroScript");
  // Each table gives a distinct type through the template argument, so members that share all
  // their code still need an entry apiece. The string is the table's name without the leading k.
  // The lines sort by their C++ text, which puts this one under R and not A.
  r.add<Respuesta<kActivadorDeDialogos>>("ActivadorDeDialogos");
  r.add<Respuesta<kActivadorDeDialosM1N1>>("ActivadorDeDialosM1N1");
  r.add<Respuesta<kRespuestaParaElNivelM1N1>>("RespuestaParaElNivelM1N1");
  r.add<Respuesta<kRespuestaParaElNivelM1N2>>("RespuestaParaElNivelM1N2");
  r.add<Respuesta<kRespuestaParaElNivelM1N5>>("RespuestaParaElNivelM1N5");
  r.add<Respuesta<kRespuestaParaElNivelM1N7>>("RespuestaParaElNivelM1N7");
  // Text order, not level order: M2N10 to M2N14 come before M2N8 because '1' sorts before '8'.
  r.add<Respuesta<kRespuestaParaElNivelM2N10>>("RespuestaParaElNivelM2N10");
  r.add<Respuesta<kRespuestaParaElNivelM2N11>>("RespuestaParaElNivelM2N11");
  r.add<Respuesta<kRespuestaParaElNivelM2N12>>("RespuestaParaElNivelM2N12");
  r.add<Respuesta<kRespuestaParaElNivelM2N13>>("RespuestaParaElNivelM2N13");
  r.add<Respuesta<kRespuestaParaElNivelM2N14>>("RespuestaParaElNivelM2N14");
  r.add<Respuesta<kRespuestaParaElNivelM2N8>>("RespuestaParaElNivelM2N8");
  r.add<Respuesta<kRespuestaParaElNivelM2N9>>("RespuestaParaElNivelM2N9");
  r.add<Respuesta<kRespuestaParaOpciones>>("RespuestaParaOpciones");
  r.add<SelectorDeIdioma>("SelectorDeIdioma");
  r.add<TiempoDeSonidoEspada>("TiempoDeSonidoEspada");
}

}  // namespace gf::game
