/*
 * Sends Flip upward from its own object when a Player-tagged shape enters; other tags are ignored.
 */
#include "enemies/FlipBack.hpp"

#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/shape.hpp"
#include "flow/Messages.hpp"
#include "flow/Tags.hpp"

namespace gf::game {

void FlipBack::on_trigger_enter(Shape& other) {
  if (other.tag() == tag::Player) gf::send_upward(object(), msg::Flip);
}

}  // namespace gf::game
