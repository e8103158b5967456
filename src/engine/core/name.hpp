// Interned names for messages, operations, tags and routines. A Name is a 64-bit hash computed
// at compile time for literals, so dispatch compares integers, never strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gf {

constexpr std::uint64_t hash_name(std::string_view s) {
  if (s.empty()) return 0;
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h == 0 ? 1 : h;
}

class Name {
 public:
  constexpr Name() = default;

  // Literals only: the text must outlive the name. Runtime strings go through intern().
  template <std::size_t N>
  consteval Name(const char (&s)[N])  // NOLINT(google-explicit-constructor)
      : hash_(hash_name(std::string_view(s, N - 1))), text_(s, N - 1) {}

  // Copies the text into the process-wide table (so text() stays valid) and checks that no
  // other text shares the hash. Not for hot paths: call once, at load or registration.
  static Name intern(std::string_view s);

  constexpr std::uint64_t hash() const { return hash_; }
  constexpr std::string_view text() const { return text_; }
  constexpr bool empty() const { return hash_ == 0; }
  constexpr bool operator==(const Name& o) const { return hash_ == o.hash_; }

 private:
  constexpr Name(std::uint64_t h, std::string_view t) : hash_(h), text_(t) {}
  std::uint64_t hash_ = 0;
  std::string_view text_;
};

struct NameHash {
  std::size_t operator()(const Name& n) const { return static_cast<std::size_t>(n.hash()); }
  std::size_t operator()(std::uint64_t h) const { return static_cast<std::size_t>(h); }
};

}  // namespace gf
