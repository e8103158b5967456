// Scenery that gives way: blocks, chain links, rocks and stones that let go when told, wait a
// few seconds, fade out and are gone until the level loads again.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class Body;
class Joint;
class Sprite;
}  // namespace gf

namespace gf::game {

// What every piece shares: the fade-out and the removal at its end.
class PiezaQueCae : public Component {
 public:
  void on_create() override;

  // Routine "TiempoParaDesaparecerRocas": waits `espera` seconds, then steps the sprite's alpha
  // from 1 down by 0.05 every 0.05 s (21 tints) and removes the piece. Each start is a fade of
  // its own; the first to end removes the piece, which stops the others.
  void desaparecer(double espera);
  Routine TiempoParaDesaparecerRocas(double espera);

 protected:
  Sprite* sprite_ = nullptr;
};

// The receivers of "CaenRocas": one behaviour, the members differ in how they let go and in
// how long they wait before fading.
class CaenRocasReceptor : public PiezaQueCae {
 public:
  enum class Suelta : std::uint8_t { Cuerpo, JuntaDeDistancia, Bisagra, Nada };
  struct Miembro {
    Suelta suelta;
    bool espera_del_nivel;  // waits TiempoParaDesaparecer; else `espera`
    double espera;
  };

  void on_create() override;
  void CaenRocas();

  const Miembro& miembro() const { return miembro_; }

 protected:
  explicit CaenRocasReceptor(const Miembro& m) : miembro_(m) {}
  // TiempoParaDesaparecer and CambiarLayerAHit, for the members that have them.
  virtual float tiempo_del_nivel() const { return 0; }
  virtual bool a_capa_de_caidos() const { return false; }

 private:
  const Miembro& miembro_;
  Body* body_ = nullptr;
  Joint* joint_ = nullptr;
};

// A block that becomes a falling body (and, when asked, drops to the layer of fallen things).
class CuboFallScript : public CaenRocasReceptor {
 public:
  float TiempoParaDesaparecer = 0;
  bool CambiarLayerAHit = false;
  CuboFallScript();
  static void describe(TypeBuilder<CuboFallScript>& t);
  float tiempo_del_nivel() const override { return TiempoParaDesaparecer; }
  bool a_capa_de_caidos() const override { return CambiarLayerAHit; }
};

// A bridge block hung from its anchor by a distance joint.
class CaeBloqueDePlatadroma : public CaenRocasReceptor {
 public:
  CaeBloqueDePlatadroma();
  static void describe(TypeBuilder<CaeBloqueDePlatadroma>& t);
};

// A chain link held by a hinge.
class caenbloqueconcadena : public CaenRocasReceptor {
 public:
  caenbloqueconcadena();
  static void describe(TypeBuilder<caenbloqueconcadena>& t);
};

// A barrier block that stays where it is and only fades.
class DesapareceCuboRN4 : public CaenRocasReceptor {
 public:
  float TiempoParaDesaparecer = 0;
  DesapareceCuboRN4();
  static void describe(TypeBuilder<DesapareceCuboRN4>& t);
  float tiempo_del_nivel() const override { return TiempoParaDesaparecer; }
};

}  // namespace gf::game
