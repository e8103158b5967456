/*
 * Turns JSON text into checked settings and stops at the first thing wrong. The file loader reads
 * the bytes under a size cap and passes them to the parser, with the path as the source named in
 * errors. Each section's keys are checked before its values, because the value readers fetch keys
 * without testing that they exist. The helpers leave their message in one shared checker and
 * return false, so a chain joined by || ends at the first failure and that message is returned.
 */
#include "engine/settings/settings.hpp"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"

#include "engine/files/files.hpp"

namespace gf {
namespace {

using Json = nlohmann::json;

// The object must hold exactly these keys.
bool check_keys(json_text::Checker& check, std::string_view entry, const Json& object,
                std::initializer_list<const char*> keys) {
  if (!object.is_object()) return check.fail(entry, "must be an object");
  // Unknown keys are looked for before missing ones, so a misspelling is reported as it stands in
  // the file: "frist_presses" is named as unknown, rather than "first_presses" as missing.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* k : keys)
      known = known || it.key() == k;
    if (!known) return check.fail(entry, "unknown key " + json_text::in_quotes(it.key()));
  }
  for (const char* k : keys)
    if (!object.contains(k)) return check.fail(entry, "missing key " + json_text::in_quotes(k));
  return true;
}

bool read_presses(json_text::Checker& check, const Json& object, const char* key, int& out) {
  // at() throws on an absent key, so check_keys() must have passed on this object first.
  const Json& v = object.at(key);
  const std::string entry = std::string("unlock_sequence.") + key;
  const char* what = "must be a whole number of presses from 1";
  // The JSON library stores a whole number without a minus sign as unsigned: 10 enters here, while
  // -1 and 10.0 do not.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    // Compared in 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative int.
    if (n < 1 || n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return check.fail(entry, what);
    out = static_cast<int>(n);
    return true;
  }
  // Negative whole numbers and anything with a fraction or of another type.
  return check.fail(entry, what);
}

bool read_string(json_text::Checker& check, const Json& object, std::string_view entry,
                 const char* key, std::string& out) {
  const Json& v = object.at(key);
  if (!v.is_string()) return check.fail(entry, "must be a string");
  out = v.get<std::string>();
  return true;
}

}  // namespace

SettingsResult parse_settings(std::string_view json, std::string_view source) {
  json_text::Checker check(source);
  json_text::ParseFault fault;
  auto parsed = json_text::parse(json, &fault);
  // Text that is not JSON has no entry to name, so this line is built from the parse fault, not
  // from the checker.
  if (!parsed) return {std::nullopt, json_text::fault_line(json, source, fault)};
  const Json& root = *parsed;
  if (!check_keys(check, "", root, {"unlock_sequence", "ads", "privacy_pages"}))
    return {std::nullopt, check.error()};

  Settings s;
  const Json& unlock = root.at("unlock_sequence");
  if (!check_keys(check, "unlock_sequence", unlock, {"first_presses", "second_presses"}) ||
      !read_presses(check, unlock, "first_presses", s.unlock_sequence.first_presses) ||
      !read_presses(check, unlock, "second_presses", s.unlock_sequence.second_presses))
    return {std::nullopt, check.error()};
  // Equal counts are refused too: 20 and 20 fails, 19 and 20 passes.
  if (s.unlock_sequence.first_presses >= s.unlock_sequence.second_presses) {
    check.fail("unlock_sequence", "first_presses (" +
                                      std::to_string(s.unlock_sequence.first_presses) +
                                      ") must be lower than second_presses (" +
                                      std::to_string(s.unlock_sequence.second_presses) + ")");
    return {std::nullopt, check.error()};
  }

  const Json& ads = root.at("ads");
  if (!check_keys(check, "ads", ads, {"game_id", "test_mode"}) ||
      !read_string(check, ads, "ads.game_id", "game_id", s.ads.game_id))
    return {std::nullopt, check.error()};
  if (s.ads.game_id.empty()) {
    check.fail("ads.game_id", "must not be empty");
    return {std::nullopt, check.error()};
  }
  // Nothing is converted: 0, 1 and "true" in quotes are all refused.
  if (!ads.at("test_mode").is_boolean()) {
    check.fail("ads.test_mode", "must be true or false");
    return {std::nullopt, check.error()};
  }
  s.ads.test_mode = ads.at("test_mode").get<bool>();

  const Json& pages = root.at("privacy_pages");
  if (!check_keys(check, "privacy_pages", pages, {"spanish", "english"}) ||
      !read_string(check, pages, "privacy_pages.spanish", "spanish", s.privacy_pages.spanish) ||
      !read_string(check, pages, "privacy_pages.english", "english", s.privacy_pages.english))
    return {std::nullopt, check.error()};
  // Pointers avoid copying the two strings; an empty answer from check_web_url() means that the
  // address is accepted.
  for (const auto& [entry, url] : {std::pair{"privacy_pages.spanish", &s.privacy_pages.spanish},
                                   std::pair{"privacy_pages.english", &s.privacy_pages.english}}) {
    const std::string why = check_web_url(*url);
    if (!why.empty()) {
      check.fail(entry, why);
      return {std::nullopt, check.error()};
    }
  }
  return {std::move(s), {}};
}

SettingsResult load_settings_file(const std::string& path) {
  // Settings are a few hundred bytes; anything large is not a settings file.
  constexpr std::size_t kMaxBytes = 64 * 1024;
  const FileReadResult file = Files().read(path, kMaxBytes);
  if (!file) return {std::nullopt, file.error};
  // The parser gets a view into these bytes, so the file result must stay alive until it returns.
  const std::vector<std::uint8_t>& bytes = *file.bytes;
  return parse_settings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        path);
}

}  // namespace gf
