// What a run tells, without the lines the game writes every frame or physics step (the game
// manager's and the language selector's code, the hero's body felt inside its own hurt box, the
// pendulum's speed, the menu's pending reward as a bare number): the events a test can compare
// in order.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gf::test {

inline bool every_frame_line(std::string_view line) {
  if (line.starts_with("idioma cargado") || line.starts_with("Recibio el selector el idioma"))
    return true;
  if (line == "Toco al enemgo") return true;
  return !line.empty() && line.find_first_not_of("-0123456789.e") == std::string_view::npos;
}

template <class Lines>
std::vector<std::string> story_of_lines(const Lines& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (!every_frame_line(line)) out.push_back(line);
  return out;
}

// From a run's printed output.
inline std::vector<std::string> story_of(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return story_of_lines(lines);
}

}  // namespace gf::test
