/*
 * Checks the settings loader from text and from disk. parse_settings takes the text and a name
 * used in its messages, and load_settings_file takes a path; both return a result that tests true
 * with the settings inside, or tests false with an error line. One test ties the file in the data
 * directory to the defaults in the code, another reads a full set of values, and the rest cover
 * input that must be refused and a file that isn't there.
 */
#include "engine/settings/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gf {
namespace {

TEST(Settings, TheShippedFileLoadsWithTheDefaults) {
  const SettingsResult r = load_settings_file(std::string(GEMFALL_DATA_DIR) + "/settings.json");
  ASSERT_TRUE(r) << r.error;
  // The file and the defaults of Settings have to change together, since this compares the whole
  // struct.
  EXPECT_EQ(*r.settings, Settings{});
  EXPECT_LT(r.settings->unlock_sequence.first_presses, r.settings->unlock_sequence.second_presses);
}

TEST(Settings, ReadsEveryValue) {
  const SettingsResult r = parse_settings(R"({
    "unlock_sequence": {"first_presses": 2, "second_presses": 7},
    "ads": {"game_id": "1234567", "test_mode": false},
    "privacy_pages": {"spanish": "https://a.example/es", "english": "http://a.example/en"}})",
                                          "s.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.settings->unlock_sequence.first_presses, 2);
  EXPECT_EQ(r.settings->unlock_sequence.second_presses, 7);
  EXPECT_EQ(r.settings->ads.game_id, "1234567");
  EXPECT_FALSE(r.settings->ads.test_mode);
  // Both https and http addresses are accepted; a file address is refused, as a case below shows.
  EXPECT_EQ(r.settings->privacy_pages.spanish, "https://a.example/es");
  EXPECT_EQ(r.settings->privacy_pages.english, "http://a.example/en");
}

TEST(Settings, BadFilesAreRefusedWithOneClearLine) {
  // Each case replaces one part of a good file.
  auto file = [](std::string unlock, std::string ads = R"({"game_id": "1", "test_mode": true})",
                 std::string pages =
                     R"({"spanish": "https://a.example", "english": "https://b.example"})") {
    // Joins raw text, so an argument can be of the wrong type or lack a key while the rest of the
    // file stays good.
    return R"({"unlock_sequence": )" + unlock + R"(, "ads": )" + ads + R"(, "privacy_pages": )" +
           pages + "}";
  };
  const std::string good_unlock = R"({"first_presses": 3, "second_presses": 5})";
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {file(R"({"first_presses": 5, "second_presses": 5})"),
       "s.json: unlock_sequence: first_presses (5) must be lower than second_presses (5)"},
      {file(R"({"first_presses": 9, "second_presses": 5})"),
       "s.json: unlock_sequence: first_presses (9) must be lower than second_presses (5)"},
      {file(R"({"first_presses": 0, "second_presses": 5})"),
       "s.json: unlock_sequence.first_presses: must be a whole number of presses from 1"},
      {file(R"({"first_presses": 2.5, "second_presses": 5})"),
       "s.json: unlock_sequence.first_presses: must be a whole number of presses from 1"},
      {file(R"({"first_presses": 2, "second_presses": "10"})"),
       "s.json: unlock_sequence.second_presses: must be a whole number of presses from 1"},
      {file(R"({"first_presses": 2, "second_presses": 5000000000})"),
       "s.json: unlock_sequence.second_presses: must be a whole number of presses from 1"},
      {file(R"({"first_presses": 2})"), "s.json: unlock_sequence: missing key \"second_presses\""},
      {file(R"({"first_presses": 2, "second_presses": 5, "third": 9})"),
       "s.json: unlock_sequence: unknown key \"third\""},
      {file(good_unlock, R"({"game_id": "", "test_mode": true})"),
       "s.json: ads.game_id: must not be empty"},
      {file(good_unlock, R"({"game_id": 5, "test_mode": true})"),
       "s.json: ads.game_id: must be a string"},
      {file(good_unlock, R"({"game_id": "1", "test_mode": 1})"),
       "s.json: ads.test_mode: must be true or false"},
      {file(good_unlock, R"({"game_id": "1", "test_mode": true})",
            R"({"spanish": "file:///etc/passwd", "english": "https://b.example"})"),
       "s.json: privacy_pages.spanish: refused to open 'file:///etc/passwd': only http:// and "
       "https:// addresses are opened"},
      {file(good_unlock, R"({"game_id": "1", "test_mode": true})",
            R"({"spanish": "https://a.example"})"),
       "s.json: privacy_pages: missing key \"english\""},
      {R"({"unlock_sequence": {"first_presses": 1, "second_presses": 2}})",
       "s.json: missing key \"ads\""},
      {R"([1, 2])", "s.json: must be an object"},
      {"{\n  \"ads\": ,\n}", "s.json: malformed JSON at line 2, column 10"},
  };
  for (const auto& c : cases) {
    const SettingsResult r = parse_settings(c.json, "s.json");
    EXPECT_FALSE(r) << c.json;
    // The whole message is compared, so a second error in the text or any change of wording shows
    // up here.
    EXPECT_EQ(r.error, c.error) << c.json;
  }
}

TEST(Settings, AMissingFileIsAnError) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "gemfall-no-such-settings.json").string();
  const SettingsResult r = load_settings_file(path);
  EXPECT_FALSE(r);
  // Checks for the path alone, which leaves the rest of the message free to change.
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
}

}  // namespace
}  // namespace gf
