/*
 * Turns JSON text into a PhysicsSettings and answers lookups by layer and material name. Loading a
 * file reads it whole and hands the text to the parser, with the path as the origin named in error
 * messages. The parser checks the top-level keys one by one into a local result and applies the
 * "no_collision" pairs once the layer names are known. The first problem ends the parse with false
 * and a message, and the caller's settings are written only on full success.
 */
#include "engine/physics/physics_settings.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_text.hpp"

namespace gf {

namespace {

using json = nlohmann::json;

// Accepts whole numbers 0 to 31, one per bit of a collision mask. 6.0 is refused, since JSON reads
// it as a floating-point number.
bool is_layer(const json& v) {
  return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 32;
}

// A number within +-limit (the physics asserts on values that overflow a step).
bool finite_number(const json& v, float& out, double limit) {
  // On failure `out` keeps its old value, so callers must test the result before they use it.
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > limit) return false;
  out = static_cast<float>(d);
  return true;
}
constexpr double kMaxGravity = 1000;  // a hundred times the earth's
constexpr double kMaxMaterial = 1e6;

// The result is false in every case, so a caller can report and return in one statement; `error`
// may be null.
bool fail(std::string* error, std::string_view origin, const std::string& what) {
  if (error) *error = std::string(origin) + ": " + what;
  return false;
}

}  // namespace

// Keeps the table symmetric by writing both rows: for 9 and 11, bit 11 of row 9 and bit 9 of row
// 11. A layer outside 0-31 is ignored, as it would index past the rows and shift by an invalid
// amount.
void PhysicsSettings::set_layers_collide(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (collide) {
    collides[a] |= 1u << b;
    collides[b] |= 1u << a;
  } else {
    collides[a] &= ~(1u << b);
    collides[b] &= ~(1u << a);
  }
}

int PhysicsSettings::layer(std::string_view name) const {
  auto it = layer_names.find(name);
  return it == layer_names.end() ? -1 : it->second;
}

// Null for an unknown name. The pointer leads into this object's own table, so don't keep it past
// a change to the settings.
const Material* PhysicsSettings::material(std::string_view name) const {
  auto it = materials.find(name);
  return it == materials.end() ? nullptr : &it->second;
}

bool parse_physics_settings(std::string_view text, std::string_view origin, PhysicsSettings& out,
                            std::string* error) {
  json_text::ParseFault fault;
  auto parsed = json_text::parse(text, &fault);
  if (!parsed && (fault.too_large || fault.too_deep)) {
    if (error) *error = json_text::data_fault_line(text, origin, fault);
    return false;
  }
  if (!parsed) return fail(error, origin, "not valid JSON (" + fault.what + ")");
  const json& doc = *parsed;
  if (!doc.is_object()) return fail(error, origin, "the file must hold one JSON object");

  PhysicsSettings s;
  const json* no_collision = nullptr;  // read last: it may name layers
  for (const auto& [key, value] : doc.items()) {
    if (key == "gravity") {
      float x = 0, y = 0;
      if (!value.is_array() || value.size() != 2 || !finite_number(value[0], x, kMaxGravity) ||
          !finite_number(value[1], y, kMaxGravity))
        return fail(error, origin,
                    "\"gravity\" must be two numbers from -1000 to 1000, as [0, -9.81]");
      s.gravity = {x, y};
    } else if (key == "layers") {
      if (!value.is_object())
        return fail(error, origin, "\"layers\" must map names to layers 0-31, as {\"ground\": 6}");
      for (const auto& [name, l] : value.items()) {
        if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
          return fail(error, origin,
                      "layer name \"" + name + "\" must not be empty or begin with a digit");
        if (!is_layer(l))
          return fail(error, origin,
                      "layer \"" + name + "\" must be a number 0-31; found " + l.dump());
        // Several names may share one layer number.
        s.layer_names[name] = l.get<int>();
      }
    } else if (key == "no_collision") {
      if (!value.is_array())
        return fail(error, origin, "\"no_collision\" must be a list of layer pairs, as [[9, 11]]");
      no_collision = &value;
    } else if (key == "materials") {
      if (!value.is_object())
        return fail(error, origin,
                    "\"materials\" must map names to {\"friction\": f, \"bounciness\": b}");
      for (const auto& [name, m] : value.items()) {
        const std::string where = "material \"" + name + "\"";
        if (name.empty()) return fail(error, origin, "a material needs a name");
        if (!m.is_object()) return fail(error, origin, where + " must be an object");
        // A key left out keeps the default that Material gives it.
        Material mat;
        for (const auto& [mk, mv] : m.items()) {
          float v = 0;
          if (mk != "friction" && mk != "bounciness")
            return fail(error, origin,
                        where + ": unknown key \"" + mk + "\"; the keys are friction, bounciness");
          // The sign test relies on running second: `v` holds the number only once finite_number
          // has accepted it.
          if (!finite_number(mv, v, kMaxMaterial) || v < 0)
            return fail(error, origin,
                        where + ": \"" + mk + "\" must be a number from 0 to 1000000");
          (mk == "friction" ? mat.friction : mat.bounciness) = v;
        }
        s.materials[name] = mat;
      }
    } else {
      return fail(
          error, origin,
          "unknown key \"" + key + "\"; the keys are gravity, no_collision, materials, layers");
    }
  }
  // Gives -1 for anything that is neither a layer number nor a known name. With {"ground": 6},
  // both 6 and "ground" give 6, but the string "6" gives -1, because no name may begin with a
  // digit.
  auto layer_of = [&](const json& v) {
    if (is_layer(v)) return v.get<int>();
    return v.is_string() ? s.layer(v.get<std::string>()) : -1;
  };
  for (std::size_t i = 0; no_collision && i < no_collision->size(); ++i) {
    const json& pair = (*no_collision)[i];
    // The size test must come before pair[0] and pair[1], which must not be read past the end.
    if (!pair.is_array() || pair.size() != 2 || layer_of(pair[0]) < 0 || layer_of(pair[1]) < 0)
      return fail(error, origin,
                  "\"no_collision\" entry " + std::to_string(i + 1) +
                      " must be a pair of layers 0-31 or layer names, as [9, 11]; found " +
                      pair.dump());
    s.set_layers_collide(layer_of(pair[0]), layer_of(pair[1]), false);
  }
  out = std::move(s);
  return true;
}

bool load_physics_settings(const std::string& path, PhysicsSettings& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, path, "cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_physics_settings(ss.str(), path, out, error);
}

}  // namespace gf
