// The lifetime of the video loading screen: it goes away by itself after a while, so a video
// that never reports back does not leave the menu covered.
#pragma once

#include "engine/core/registry.hpp"
#include "language/TiempoDeSonidoEspada.hpp"

namespace gf::game {

// The lifetime timer of short-lived objects, with a reset that the video's reports send.
class TiempoParaPantallaCargandoAnuncio : public TiempoDeSonidoEspada {
 public:
  TiempoParaPantallaCargandoAnuncio() : TiempoDeSonidoEspada(13.f) {}

  static void describe(TypeBuilder<TiempoParaPantallaCargandoAnuncio>& t);
  // "ResetTimeForAdVideo": the screen goes at once, and its next showing lasts 13 s.
  void ResetTimeForAdVideo();
};

}  // namespace gf::game
