/*
 * Switches its four stars off at creation, then brings them back in order from a routine started
 * on the first frame. The player's touch removes the object that holds this component.
 */
#include "economy/StarsScript.hpp"

#include <array>

#include "engine/core/world.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Tags.hpp"

namespace gf::game {
namespace {
constexpr Name kInicanStars{"InicanStars"};
constexpr double kEntreEstrellas = 0.01;  // below a frame: one star per frame
}  // namespace

void StarsScript::describe(TypeBuilder<StarsScript>& t) {
  t.field<&StarsScript::Star1>("Star1")
      .field<&StarsScript::Star2>("Star2")
      .field<&StarsScript::Star3>("Star3")
      .field<&StarsScript::Star4>("Star4")
      .routine<&StarsScript::InicanStars>(kInicanStars);
}

void StarsScript::on_create() {
  for (const ObjectRef* star : {&Star1, &Star2, &Star3, &Star4})
    set_active(*star, false);
}

void StarsScript::on_first_frame() {
  start_routine(InicanStars(), kInicanStars);
}

Routine StarsScript::InicanStars() {
  // Pointers to the component's own fields, in lighting order; the routine reads them after each
  // wait, so it relies on the component still being there.
  const std::array<const ObjectRef*, 4> stars{&Star1, &Star2, &Star3, &Star4};
  for (const ObjectRef* star : stars) {
    co_await wait(kEntreEstrellas);
    set_active(*star, true);
  }
}

void StarsScript::on_trigger_enter(Shape& other) {
  if (other.tag() != tag::Player) return;
  world().remove(object());
}

}  // namespace gf::game
