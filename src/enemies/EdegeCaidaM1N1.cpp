/*
 * Answers each stay call with DesactivaPlayerController and each leave with
 * ActivaPlayerController. It keeps no count of the shapes inside, so the last message sent
 * decides.
 */
#include "enemies/EdegeCaidaM1N1.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "flow/Messages.hpp"

namespace gf::game {

void EdegeCaidaM1N1::describe(TypeBuilder<EdegeCaidaM1N1>& t) {
  t.field<&EdegeCaidaM1N1::Player>("Player");
}

void EdegeCaidaM1N1::on_trigger_stay(Shape&) {
  gf::send(Player.get(), msg::DesactivaPlayerController);
}

void EdegeCaidaM1N1::on_trigger_leave(Shape&) {
  gf::send(Player.get(), msg::ActivaPlayerController);
}

}  // namespace gf::game
