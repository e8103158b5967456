/*
 * Moves the lighting forward as the player crosses zones, each zone's flags choosing which sets to
 * switch and which to remove. The sets are gathered as short arrays of pointers to this
 * component's own reference fields, which two helpers walk. Zones share no state except the light
 * objects they refer to, so every zone must have its own references filled in for the sets it
 * touches.
 */
#include "presentation/LightManagerM1N5.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {

// N follows from the array passed, so sets of three and of four references go through the same
// code.
template <std::size_t N>
void switch_on(const std::array<ObjectRef*, N>& set, bool on) {
  for (ObjectRef* o : set)
    set_active(*o, on);
}

// Removed at the end of the frame; a set already gone is skipped.
template <std::size_t N>
void destroy(World& world, const std::array<ObjectRef*, N>& set) {
  for (ObjectRef* o : set)
    if (Object* target = o->get()) world.remove(*target);
}

}  // namespace

void LightManagerM1N5::describe(TypeBuilder<LightManagerM1N5>& t) {
  t.field<&LightManagerM1N5::EsPrimeraParte>("EsPrimeraParte")
      .field<&LightManagerM1N5::EsSegundaParte>("EsSegundaParte")
      .field<&LightManagerM1N5::EsTerceraParte>("EsTerceraParte")
      .field<&LightManagerM1N5::EsCuartaParte>("EsCuartaParte")
      .field<&LightManagerM1N5::AcidoParte1>("AcidoParte1")
      .field<&LightManagerM1N5::SimplesCandlesParte1>("SimplesCandlesParte1")
      .field<&LightManagerM1N5::ChandeliersParte1>("ChandeliersParte1")
      .field<&LightManagerM1N5::AdornosParte1>("AdornosParte1")
      .field<&LightManagerM1N5::AcidoParte2>("AcidoParte2")
      .field<&LightManagerM1N5::SimplesCandlesParte2>("SimplesCandlesParte2")
      .field<&LightManagerM1N5::ChandeliersParte2>("ChandeliersParte2")
      .field<&LightManagerM1N5::AdornosParte2>("AdornosParte2")
      .field<&LightManagerM1N5::AcidoParte3>("AcidoParte3")
      .field<&LightManagerM1N5::SimplesCandlesParte3>("SimplesCandlesParte3")
      .field<&LightManagerM1N5::ChandeliersParte3>("ChandeliersParte3")
      .field<&LightManagerM1N5::AdornosParte3>("AdornosParte3")
      .field<&LightManagerM1N5::AcidoSeguTer>("AcidoSeguTer")
      .field<&LightManagerM1N5::SimplesCandlesSeguTer>("SimplesCandlesSeguTer")
      .field<&LightManagerM1N5::ChandeliersSeguTer>("ChandeliersSeguTer")
      .field<&LightManagerM1N5::AdornosSeguTer>("AdornosSeguTer")
      .field<&LightManagerM1N5::SimplesCandlesPriSegu>("SimplesCandlesPriSegu")
      .field<&LightManagerM1N5::ChandeliersPriSegu>("ChandeliersPriSegu")
      .field<&LightManagerM1N5::AdornosPriSegu>("AdornosPriSegu");
}

// The flags are tested separately, not as alternatives. With parts two and three both set, part
// two is switched on and then marked for removal in the same call, leaving part three and the
// shared set lit.
void LightManagerM1N5::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  if (EsPrimeraParte) switch_on(parte1(), true);
  if (EsSegundaParte) {
    destroy(world(), parte1());
    switch_on(parte2(), true);
    switch_on(segu_ter(), true);
  }
  if (EsTerceraParte) {
    destroy(world(), parte2());
    // This set has three members, as it has no acid light, hence the array built in place. No zone
    // switches these on, so they must already be lit by other means.
    destroy(world(), std::array{&SimplesCandlesPriSegu, &ChandeliersPriSegu, &AdornosPriSegu});
    switch_on(parte3(), true);
  }
  // The shared set is switched off but not removed, so crossing the part two zone again would
  // light it once more.
  if (EsCuartaParte) switch_on(segu_ter(), false);
}

}  // namespace gf::game
