#include "engine/core/name.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace gf {

namespace {
struct InternTable {
  std::unordered_map<std::uint64_t, std::string_view, NameHash> by_hash;
  std::deque<std::string> storage;  // deque: stable addresses for the views
};
InternTable& table() {
  static InternTable t;
  return t;
}
}  // namespace

Name Name::intern(std::string_view s) {
  const std::uint64_t h = hash_name(s);
  if (h == 0) return {};
  auto& t = table();
  auto it = t.by_hash.find(h);
  if (it != t.by_hash.end()) {
    if (it->second != s) {
      // Two names with one hash would make messages reach the wrong operation: stop loudly.
      std::fprintf(stderr, "name hash collision: '%.*s' and '%.*s'\n", int(s.size()), s.data(),
                   int(it->second.size()), it->second.data());
      std::abort();
    }
    return Name(h, it->second);
  }
  const std::string& stored = t.storage.emplace_back(s);
  t.by_hash.emplace(h, stored);
  return Name(h, stored);
}

}  // namespace gf
