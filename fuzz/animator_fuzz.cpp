// Feeds arbitrary text to the animator parser, with every component type registered for the
// tracks to name: it must build a state machine or refuse the text with one line naming it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/anim/controller.hpp"
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    gf::game::register_types(gf::registry());
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto controller = gf::anim::parse_controller(text, "fuzz.json", &error);
  if (!controller == error.empty()) std::abort();  // exactly one of the two
  if (!controller && (!error.starts_with("fuzz.json") || error.find('\n') != std::string::npos))
    std::abort();
  return 0;
}
