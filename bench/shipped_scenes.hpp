// The scenes every per-level benchmark measures, found in data/scenes when the program starts, so
// a new level is measured as soon as it is added.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// "Menu" first, then the levels by number.
inline std::vector<std::string> shipped_scenes() {
  std::vector<std::pair<int, std::string>> found;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GEMFALL_DATA_DIR) + "/scenes", ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json") continue;
    if (stem == "Menu") {
      found.emplace_back(0, stem);
    } else if (stem.rfind("Nivel", 0) == 0 && stem.size() > 5 &&
               stem.find_first_not_of("0123456789", 5) == std::string::npos) {
      found.emplace_back(std::stoi(stem.substr(5)), stem);
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found)
    names.push_back(name);
  return names;
}
