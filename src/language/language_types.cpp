// One line per component type of this folder that scenes can name; lines kept sorted.
#include "engine/core/object.hpp"  // find_component, used by reference fields
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"
#include "language/ActivadorDialogo.hpp"
#include "language/ComoUsarEscudo.hpp"
#include "language/Dialogos.hpp"
#include "language/LetreroScript.hpp"
#include "language/TiempoDeSonidoEspada.hpp"

namespace gf::game {

void register_language_types(Registry& r) {
  r.add<ActivadorDialogo>("ActivadorDialogo");
  r.add<Ayuda<kComoDevolverEspada>>("ComoDevolverEspada");
  r.add<Ayuda<kComoUsarEscudo>>("ComoUsarEscudo");
  r.add<Ayuda<kComoUsarPlataforma>>("ComoUsarPlataforma");
  r.add<Dialogos>("Dialogos");
  r.add<DialogosEng>("DialogosEng");
  r.add<DialogosM1N1>("DialogosM1N1");
  r.add<LetreroScript>("LetreroScript");
  r.add<TiempoDeSonidoEspada>("TiempoDeSonidoEspada");
}

}  // namespace gf::game
