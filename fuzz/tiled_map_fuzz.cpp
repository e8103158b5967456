// Feeds arbitrary text to the level-map reader, with the shipped tilesets beside it: it must read
// the map into scene objects or refuse it with one line naming it, never crash or hang.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/tiled_map.hpp"

#ifndef GEMFALL_DATA_DIR
#define GEMFALL_DATA_DIR "data"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const gf::TiledMapContext context{
      GEMFALL_DATA_DIR, [](std::string_view n) { return n == "ground" ? 6 : -1; }};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json objects = nlohmann::json::array();
  std::string error;
  const bool read = gf::read_tiled_map(context, text, "fuzz.tmj",
                                       std::string(GEMFALL_DATA_DIR) + "/levels", &objects, &error);
  if (!read) {
    if (error.empty() || error.find('\n') != std::string::npos ||
        error.find("fuzz.tmj") == std::string::npos)
      std::abort();
    return 0;
  }
  if (!objects.is_array()) std::abort();
  for (const nlohmann::json& o : objects)
    if (!o.is_object() || !o.contains("id")) std::abort();
  return 0;
}
