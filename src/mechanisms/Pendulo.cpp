/*
 * Keeps a hinged body swinging: the first frame gives it a push, and on_frame then raises its
 * turning speed to Speed whenever it is slower than that and still short of the limit it is
 * heading for.
 */
#include "mechanisms/Pendulo.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/body.hpp"

namespace gf::game {

void Pendulo::describe(TypeBuilder<Pendulo>& t) {
  t.field<&Pendulo::LeftLimit>("LeftLimit")
      .field<&Pendulo::RightLimit>("RightLimit")
      .field<&Pendulo::Speed>("Speed");
}

void Pendulo::on_first_frame() {
  body_ = object().get<Body>();
  if (body_) body_->set_angular_velocity(kInitialSpin);
}

void Pendulo::on_frame() {
  if (!body_) return;
  const float z = half_turn_sine(object().rotation());
  // With Speed 100 and the turn inside both limits, 40 becomes 100, -40 becomes -100 and 150 is
  // left alone; exactly 0 matches neither branch.
  const float w = body_->angular_velocity();
  // Only tops the speed up within the limits; the hinge and gravity bring the swing back.
  if (z < RightLimit && w > 0 && w < Speed)
    body_->set_angular_velocity(Speed);
  else if (z > LeftLimit && w < 0 && w > -Speed)
    body_->set_angular_velocity(-Speed);
  char number[32];
  const auto r = std::to_chars(number, number + sizeof number, body_->angular_velocity());
  // to_chars writes no terminating zero, so the length comes from r.ptr.
  log_line(std::string_view(number, static_cast<std::size_t>(r.ptr - number)));
}

}  // namespace gf::game
