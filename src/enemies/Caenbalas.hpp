// A trap zone of falling projectiles: the hero in it releases the hidden projectiles above the
// path one after another on a fixed rhythm. Caenbalas has eight, CaenbalasN1M1 the first four.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf::game {

// On an object whose trigger area is the zone. The zone has no memory: every physics step with
// the hero inside starts one more chain; switching on what is already on changes nothing, so
// the first chain sets the rhythm.
class Caenbalas : public Component {
 public:
  static constexpr int kMaxBalas = 8;

  ObjectRef Bala0, Bala1, Bala2, Bala3, Bala4, Bala5, Bala6, Bala7;

  Caenbalas() : Caenbalas(kMaxBalas) {}
  static void describe(TypeBuilder<Caenbalas>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;

  int balas() const { return count_; }
  // Seconds from the start of a chain to the release of projectile k.
  static double release_time(int k);

 protected:
  explicit Caenbalas(int count) : count_(count) {}

 private:
  // Routine k ("bala0" ... ): its wait, then projectile k, then routine k + 1.
  Routine bala(int k);
  ObjectRef& slot(int k) { return *slots_[std::size_t(k)]; }

  int count_;
  std::array<ObjectRef*, kMaxBalas> slots_{&Bala0, &Bala1, &Bala2, &Bala3,
                                           &Bala4, &Bala5, &Bala6, &Bala7};
};

class CaenbalasN1M1 : public Caenbalas {
 public:
  CaenbalasN1M1() : Caenbalas(4) {}
  static void describe(TypeBuilder<CaenbalasN1M1>& t);
};

}  // namespace gf::game
