/*
 * Runs a chain of routines over a table of steps. Each routine waits its step's time, switches its
 * projectile on and starts the next, until count_ projectiles are out. Both classes share the
 * table, and the shorter one simply stops earlier in the same rhythm.
 */
#include "enemies/Caenbalas.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {

struct Paso {
  Name routine;
  double wait;
  const char* line;
  bool log_first;  // the fourth logs before it shows its projectile
};
// Each wait counts from the previous release, not from the start of the chain. Raising kMaxBalas
// needs a new row here and a new entry in slots_, or the added step has a null line and a null
// slot.
constexpr Paso kPasos[Caenbalas::kMaxBalas] = {
    {Name("bala0"), 1.24, "Cae bala 0", false}, {Name("bala1"), 0.76, "Cae bala 1", false},
    {Name("bala2"), 1.0, "Cae bala 2", false},  {Name("bala3"), 0.8, "Cae bala 3", true},
    {Name("bala4"), 1.0, "Cae bala 4", false},  {Name("bala5"), 1.0, "Cae bala 5", false},
    {Name("bala6"), 1.0, "Cae bala 6", false},  {Name("bala7"), 1.0, "Cae bala 7", false},
};

// The fields of the first `n` projectiles, under their scene names.
template <class T>
void describe_balas(TypeBuilder<T>& t, int n) {
  t.template field<&Caenbalas::Bala0>("Bala0")
      .template field<&Caenbalas::Bala1>("Bala1")
      .template field<&Caenbalas::Bala2>("Bala2")
      .template field<&Caenbalas::Bala3>("Bala3");
  // CaenbalasN1M1 inherits all eight fields but describes four, matching the count_ its
  // constructor passes.
  if (n <= 4) return;
  t.template field<&Caenbalas::Bala4>("Bala4")
      .template field<&Caenbalas::Bala5>("Bala5")
      .template field<&Caenbalas::Bala6>("Bala6")
      .template field<&Caenbalas::Bala7>("Bala7");
}

}  // namespace

void Caenbalas::describe(TypeBuilder<Caenbalas>& t) {
  describe_balas(t, kMaxBalas);
}

void CaenbalasN1M1::describe(TypeBuilder<CaenbalasN1M1>& t) {
  describe_balas(t, 4);
}

// Sums the waits up to and including step k: k = 2 gives 1.24 + 0.76 + 1.0 = 3.0 s. A negative k
// gives 0, and a k past the table gives the full 7.8 s.
double Caenbalas::release_time(int k) {
  double t = 0;
  for (int i = 0; i <= k && i < kMaxBalas; ++i)
    t += kPasos[i].wait;
  return t;
}

void Caenbalas::on_create() {
  for (int k = 0; k < count_; ++k)
    set_active(slot(k), false);
}

void Caenbalas::on_trigger_stay(Shape& other) {
  if (other.tag() != tag::Player) return;
  log_line("Comienzan a caer las bla");
  start_routine(bala(0), kPasos[0].routine);
}

Routine Caenbalas::bala(int k) {
  const Paso& paso = kPasos[k];
  co_await wait(paso.wait);
  if (paso.log_first) log_line(paso.line);
  set_active(slot(k), true);
  if (!paso.log_first) log_line(paso.line);
  // Bounded by the instance's own count_: with 4, projectile 3 is the last link.
  if (k + 1 < count_) start_routine(bala(k + 1), kPasos[k + 1].routine);
}

}  // namespace gf::game
