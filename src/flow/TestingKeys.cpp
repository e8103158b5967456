/*
 * Looks up the jump button and the two axes once at creation, then on each frame turns the Input
 * state into log lines. Without an Input service input_ stays null and no line is written.
 */
#include "flow/TestingKeys.hpp"

#include <charconv>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace gf::game {
namespace {
// The shortest text that reads back as the same value ("0.05", "-1").
void log_axis(std::string_view prefix, float value) {
  // to_chars writes no terminating zero, so the text is the range from digits to end; 32
  // characters are more than the shortest form of a float needs.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string line(prefix);
  line.append(digits, end);
  log_line(line);
}
}  // namespace

void TestingKeys::on_create() {
  input_ = world().service<Input>();
  if (!input_) return;
  jump_ = input_->button_id("Jump");
  horizontal_ = input_->axis_id("Horizontal");
  vertical_ = input_->axis_id("Vertical");
}

void TestingKeys::on_frame() {
  if (!input_) return;
  const Input& in = *input_;
  if (in.pointer_went_down(0)) log_line("button pressed");
  if (in.pointer_held(0)) log_line("button is pressed");
  if (in.pointer_went_up(0)) log_line("button released");
  if (in.key_went_down(Key::Space))
    log_line("Using Keycode. You can use this to make the player jump");
  if (in.went_down(jump_)) log_line("Using Jump. You can use this to make the player jump");
  // An axis logs on each frame it is off zero, not just when it changes.
  if (const float h = in.axis(horizontal_); h != 0.f) log_axis("Horizontal axis is ", h);
  if (const float v = in.axis(vertical_); v != 0.f) log_axis("Vertical axis is ", v);
}

}  // namespace gf::game
