/*
 * Puts save files with known contents on disk, loads level and menu scenes over them, and checks
 * what reaches the static progress values, the folder and the log. The first scene load reads the
 * file into the statics, and the first frame of a menu writes them back. The statics outlive a
 * world, so a test that stands for a new program run resets them before it loads again. A file
 * that cannot be read leads to starting values, and the next successful save moves it aside before
 * writing a good one.
 */
#include "flow_fixture.hpp"

namespace gf::game::test {
namespace {

using SaveFile = FlowTest;

// The statics as one record, to compare in one line.
SaveRecord statics() {
  // Taken through the game's own snapshot, so an expected value can be written as a SaveRecord. An
  // unset language compares as nullopt.
  return CargarYGuardar::DatosActuales();
}

// No frame is stepped between the load and the checks, so the values must be in place as soon as
// the load returns. The third record has no language and must come back without one.
TEST_F(SaveFile, TheFirstSceneLoadsTheFileIntoTheStatics) {
  const SaveRecord cases[] = {{3, 125, "Espanol"}, {14, 999, "Ingles"}, {5, 40, std::nullopt}};
  for (const SaveRecord& saved : cases) {
    // Without the reset the second record would never be read, because the first load has already
    // switched primera_vez off.
    reset_flow_statics();
    write_save(saved);
    ASSERT_TRUE(load(level_scene(), "Nivel3"));
    EXPECT_EQ(statics(), saved) << "before any first frame";
    EXPECT_FALSE(CargarYGuardar::primera_vez());
    EXPECT_EQ(obj("GameManager").get<CargarYGuardar>()->ruta_archivo(),
              (save_dir() / "datos.dat").string());
  }
}

// With no file the level count drops from 4 to 0, while the 12 coins stay as they were. The
// missing file also counts as a finished first load, so primera_vez turns false.
TEST_F(SaveFile, WithoutAFileOnlyTheLevelCountIsSet) {
  GameManager::nivelesDesbloqueados = 4;
  GameManager::Coins = 12;
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  EXPECT_EQ(statics(), (SaveRecord{0, 12, std::nullopt}));
  EXPECT_FALSE(CargarYGuardar::primera_vez());
  EXPECT_FALSE(fs::exists(save_path())) << "nothing is saved inside a level";
}

TEST_F(SaveFile, LoadSaveLoadGivesTheSameValuesAndBytes) {
  const SaveRecord saved{3, 125, "Espanol"};
  write_save(saved);
  ASSERT_TRUE(load(menu_scene(4), "Menu"));
  world().step_frame();  // saves what it loaded
  // The bytes are compared as well as the values, so a save of unchanged progress must reproduce
  // the file exactly.
  const FileReadResult bytes = files().read(save_path());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes.bytes, write_save_record(saved));
  // The next program run.
  reset_flow_statics();
  // A new world and cleared statics leave the file as the only place the values can come from.
  make_world();
  ASSERT_TRUE(load(menu_scene(4), "Menu"));
  EXPECT_EQ(statics(), saved);
  // Nothing but the file is left in the folder: the write replaced it in one step.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(save_dir()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(SaveFile, ASecondSceneDoesNotReadTheFileAgain) {
  write_save(SaveRecord{3, 125, "Espanol"});
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  GameManager::Coins = 130;  // a coin picked up
  // The file now disagrees with memory in every field. A second read would bring back 9 levels, 1
  // coin and Ingles and lose the coin just picked up.
  write_save(SaveRecord{9, 1, "Ingles"});
  ASSERT_TRUE(load(level_scene({.nivel = 4}), "Nivel4"));
  EXPECT_EQ(statics(), (SaveRecord{3, 130, "Espanol"}));
}

// Every row goes through the whole recovery: a failed load, the save that sets the bad file aside,
// a retry that succeeds, and one more save.
TEST_F(SaveFile, ADamagedFileIsLoggedKeptAsideAndReplaced) {
  const std::vector<std::uint8_t> good = write_save_record(SaveRecord{3, 125, "Espanol"});
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
  };
  for (const auto& c : cases) {
    reset_flow_statics();
    // The folder is removed too, so that a file kept aside in the row before cannot pass for this
    // row's.
    fs::remove_all(save_dir());
    write_save(c.bytes);
    log().clear();
    ASSERT_TRUE(load(menu_scene(4), "Menu")) << c.what;
    EXPECT_EQ(statics(), (SaveRecord{0, 0, std::nullopt})) << c.what << ": starting values";
    // The flag stays true only after a failed read, unlike after a missing file, which turns it
    // off.
    EXPECT_TRUE(CargarYGuardar::primera_vez()) << c.what << ": the next scene tries again";
    ASSERT_EQ(log().lines().size(), 1u) << c.what;
    EXPECT_TRUE(log().lines()[0].starts_with("Save file not loaded: " + save_path() + ": "))
        << log().lines()[0];

    world().step_frame();  // the menu opens with level 1 only and saves
    EXPECT_EQ(enabled_buttons(), up_to(0)) << c.what;
    EXPECT_EQ(read_save(), (SaveRecord{0, 0, std::nullopt})) << c.what << ": replaced";
    // The old file is renamed by the save and not by the load, so it is looked for only after the
    // menu's frame.
    const FileReadResult kept = files().read(save_path() + ".unreadable");
    ASSERT_TRUE(kept) << c.what;
    EXPECT_EQ(*kept.bytes, c.bytes) << c.what << ": the old bytes are kept";
    EXPECT_TRUE(
        log().contains("The unreadable save file was kept as " + save_path() + ".unreadable"))
        << c.what;

    // The retry in the next scene reads the replaced file.
    ASSERT_TRUE(load(level_scene(), "Nivel1"));
    EXPECT_FALSE(CargarYGuardar::primera_vez()) << c.what;
    world().step_frame();
    ASSERT_TRUE(load(menu_scene(4), "Menu"));
    world().step_frame();
    // By now the file in place is a good one, so saving over it must not set it aside again and
    // overwrite the damaged bytes kept earlier.
    EXPECT_EQ(*files().read(save_path() + ".unreadable").bytes, c.bytes)
        << c.what << ": a later save leaves the kept file alone";
  }
}

// A complete record followed by more bytes is still accepted, unlike one cut short: the values are
// loaded, the first load is done and nothing is set aside.
TEST_F(SaveFile, ExtraBytesAfterTheRecordAreLoggedAndTheNextSaveWritesTheRecordAlone) {
  const SaveRecord saved{3, 125, "Espanol"};
  const std::vector<std::uint8_t> good = write_save_record(saved);
  for (const std::size_t extra : {std::size_t{1}, std::size_t{300}}) {
    reset_flow_statics();
    fs::remove_all(save_dir());
    std::vector<std::uint8_t> bytes = good;
    // Growing the vector appends the filler behind the intact record, so the two rows end in 1 and
    // 300 surplus bytes.
    bytes.resize(good.size() + extra, 0x0b);
    write_save(bytes);
    log().clear();
    ASSERT_TRUE(load(menu_scene(4), "Menu"));
    EXPECT_EQ(statics(), saved) << extra << ": the progress is the record's";
    EXPECT_FALSE(CargarYGuardar::primera_vez());
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_EQ(log().lines()[0],
              std::string{"Save file " + save_path() + ": " + std::to_string(extra) +
                          " extra bytes after the record were "
                          "ignored; the next save writes the record "
                          "alone"});
    world().step_frame();  // the menu saves
    EXPECT_EQ(enabled_buttons(), up_to(3));
    // The file is back to the exact length and content of the record, so the surplus is gone after
    // one save.
    EXPECT_EQ(*files().read(save_path()).bytes, good) << extra;
    EXPECT_FALSE(fs::exists(save_path() + ".unreadable"));
  }
}

// A folder under the save file's name fails the read like damaged bytes do, and has to be moved
// away before a file can take its place.
TEST_F(SaveFile, AFolderInPlaceOfTheFileIsSetAsideToo) {
  fs::create_directories(save_dir() / "datos.dat");
  ASSERT_TRUE(load(menu_scene(2), "Menu"));
  EXPECT_TRUE(
      log().contains("Save file not loaded: cannot read " + save_path() + ": it is a folder"));
  world().step_frame();
  EXPECT_TRUE(fs::is_directory(save_path() + ".unreadable"));
  EXPECT_EQ(read_save(), (SaveRecord{0, 0, std::nullopt}));
}

// The damaged file may be given up only once a good one can replace it. Here the save fails, so
// both the three old bytes and the progress in memory must survive.
TEST_F(SaveFile, AFailedSaveKeepsTheDamagedFileAndTheStatics) {
  write_save(std::vector<std::uint8_t>{1, 2, 3});
  ASSERT_TRUE(load(level_scene(), "Nivel2"));
  GameManager::Coins = 20;
  // The folder cannot be created: its parent is a file.
  files().set_data_folder((save_dir() / "datos.dat" / "inner").string());
  ASSERT_TRUE(load(menu_scene(2), "Menu"));
  // Emptied after the load, so that what remains comes from the frame that tries to save.
  log().clear();
  world().step_frame();
  std::vector<std::string> said;  // besides the menu's every-frame language line
  for (const std::string& line : log().lines())
    if (!line.starts_with("idioma cargado")) said.push_back(line);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(
      said[0].starts_with("Progress not saved (it is kept in memory for this run): cannot "
                          "create data folder "))
      << said[0];
  EXPECT_EQ(GameManager::Coins, 20);
  EXPECT_EQ(enabled_buttons(), up_to(0));
  // Read through a separate Files object, because the fixture's own now points at the folder that
  // cannot be created.
  const FileReadResult kept = Files().read((save_dir() / "datos.dat").string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept.bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SaveFile, AWorldWithoutFilesNeitherLoadsNorSaves) {
  // Removed before the load, so neither the reading nor the menu's saving finds a file service.
  // The game goes on with the values in memory.
  world().set_service<Files>(nullptr);
  GameManager::Coins = 8;
  ASSERT_TRUE(load(menu_scene(2), "Menu"));
  world().step_frame();
  EXPECT_EQ(GameManager::Coins, 8);
  EXPECT_EQ(enabled_buttons(), up_to(0));
  EXPECT_FALSE(fs::exists(save_path()));
}

}  // namespace
}  // namespace gf::game::test
