// Rows of blocks that crumble one after another: started by the player stepping in
// (PlataformasFallScript) or by a lever (DesapareceBloqueoRN4, the level-4 barrier).
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

namespace gf::game {

// "FallStart": after its first wait, "CaenRocas" to Cubo0 ... Cubo12, Timepo apart. An unset
// block is skipped and keeps its slot in the rhythm.
class Cascada : public Component {
 public:
  static constexpr int kCubos = 13;
  float Timepo = 0.05f;  // seconds between pieces
  std::array<ObjectRef, kCubos> Cubo;

  Routine FallStart();

 protected:
  template <class T>
  static void describe_cascada(TypeBuilder<T>& t);
  virtual double primera_espera() const = 0;
  virtual void al_empezar() {}
};

// Fires once, when the player enters its trigger area.
class PlataformasFallScript : public Cascada {
 public:
  bool TieneAudio = false;
  Template RocasCaenSonido;

  static void describe(TypeBuilder<PlataformasFallScript>& t);
  void on_create() override;
  void on_trigger_enter(Shape& other) override;

 protected:
  double primera_espera() const override { return Timepo; }
  void al_empezar() override;

 private:
  Shape* shape_ = nullptr;
};

// Every "Hide" starts another cascade, a second after it.
class DesapareceBloqueoRN4 : public Cascada {
 public:
  static void describe(TypeBuilder<DesapareceBloqueoRN4>& t);
  void Hide();

 protected:
  double primera_espera() const override { return 1.0; }
};

}  // namespace gf::game
