// The few values the game takes from outside its scenes: the presses of the hidden level-unlock
// sequence, the advertising service's game identifier and test flag, and the privacy pages.
// Read once at start from data/settings.json; a file that fails its checks stops the start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Reached by game code as a world service (world.service<Settings>()). The defaults are those of
// the shipped data/settings.json, for worlds built without the file (tests, tools).
struct Settings {
  struct UnlockSequence {
    // Presses that lock every level but the first again, then presses that open them all. The
    // first is always lower than the second.
    int first_presses = 10;
    int second_presses = 20;
    friend bool operator==(const UnlockSequence&, const UnlockSequence&) = default;
  };
  struct Ads {
    std::string game_id = "5000000";
    bool test_mode = true;
    friend bool operator==(const Ads&, const Ads&) = default;
  };
  struct PrivacyPages {
    std::string spanish = "https://gemfall.example/privacidad";
    std::string english = "https://gemfall.example/privacy";
    friend bool operator==(const PrivacyPages&, const PrivacyPages&) = default;
  };

  UnlockSequence unlock_sequence;
  Ads ads;
  PrivacyPages privacy_pages;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Either the settings, or one line naming the source, the entry and what is wrong with it.
struct SettingsResult {
  std::optional<Settings> settings;
  std::string error;  // empty when settings is set

  explicit operator bool() const { return settings.has_value(); }
};

// Every key is required and no other is accepted: a setting that is misspelt or missing would
// otherwise pass unnoticed. Press counts are whole numbers from 1, the first lower than the
// second; the game identifier is not empty; the pages are http or https addresses.
SettingsResult parse_settings(std::string_view json, std::string_view source);
// parse_settings() on the file's contents; an unreadable file is an error too.
SettingsResult load_settings_file(const std::string& path);

}  // namespace gf
