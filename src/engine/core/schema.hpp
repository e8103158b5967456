// The registered component types as JSON, for level designers and tools.
#pragma once

#include <string>

namespace gf {

class Registry;

// Every type with its fields (name, kind, array, default, referenced type, range of numbers,
// what a string names), operations (name, parameter) and routines, in registration order.
std::string registry_schema_json(const Registry& registry);

}  // namespace gf
