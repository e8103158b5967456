// A world with the files, app and settings services in a throwaway folder, inline menu and level
// scenes built like the game's, and small stand-ins for the components the game manager talks to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/messages.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/save/nrbf.hpp"
#include "engine/settings/settings.hpp"
#include "engine/ui/ui.hpp"
#include "flow/CargarYGuardar.hpp"
#include "flow/GameController.hpp"
#include "flow/GameManager.hpp"
#include "flow/Messages.hpp"

namespace gf::game::test {

namespace fs = std::filesystem;

// Stands in for the player's health: reports it every frame like the real one, caps healing at
// six hearts and counts revivals.
class FlowTestPlayerHealth : public Component {
 public:
  int health = 3;
  std::vector<int> healed;
  int revived = 0;

  static void describe(TypeBuilder<FlowTestPlayerHealth>& t) {
    t.field<&FlowTestPlayerHealth::health>("health")
        .op<&FlowTestPlayerHealth::AddHealth>(msg::AddHealth)
        .op<&FlowTestPlayerHealth::RevivirPlayer>(msg::RevivirPlayer);
  }
  void on_frame() override { gf::send(world().find("GameManager"), msg::ContadorDeVida, health); }
  void AddHealth(int n) {
    healed.push_back(n);
    health = std::min(6, health + n);
  }
  void RevivirPlayer() { ++revived; }
};

// Records what the game manager relays to the language selector, the dynamic difficulty and the
// revive button.
class FlowTestRecorder : public Component {
 public:
  std::vector<std::string> languages;
  std::vector<int> coins;
  int refusals = 0;

  static void describe(TypeBuilder<FlowTestRecorder>& t) {
    t.op<&FlowTestRecorder::idiomaCargadoRecibido>(msg::idiomaCargadoRecibido)
        .op<&FlowTestRecorder::MonedasActualesRecibidorDD>(msg::MonedasActualesRecibidorDD)
        .op<&FlowTestRecorder::NoQuedanMonedas>(msg::NoQuedanMonedas);
  }
  void idiomaCargadoRecibido(std::string_view code) { languages.emplace_back(code); }
  void MonedasActualesRecibidorDD(int n) { coins.push_back(n); }
  void NoQuedanMonedas() { ++refusals; }
};

inline void register_flow_test_types() {
  if (!registry().find("FlowTestPlayerHealth"))
    registry().add<FlowTestPlayerHealth>("FlowTestPlayerHealth");
  if (!registry().find("FlowTestRecorder")) registry().add<FlowTestRecorder>("FlowTestRecorder");
}

inline void reset_flow_statics() {
  reset_statics();
}

// The menu: the game manager with its save component and `buttons` locked level buttons, button
// i calling CambiarNivel(i + 1).
inline std::string menu_scene(int buttons) {
  std::string ids, objects;
  for (int i = 0; i < buttons; ++i) {
    const std::string id = std::to_string(100 + i);
    ids += (i ? ", " : "") + id;
    objects += R"(, {"id": )" + id + R"(, "name": "Nivel)" + std::to_string(i + 1) +
               R"(Boton", "components": [{"type": "UiButton", "interactable": false, "target": 1,
                 "component": "GameManager", "operation": "CambiarNivel", "int_arg": )" +
               std::to_string(i + 1) + "}]}";
  }
  return R"({"objects": [{"id": 1, "name": "GameManager", "components": [
             {"type": "GameManager", "botonesMenu": [)" +
         ids + R"(]}, {"type": "CargarYGuardar"}]})" + objects + "]}";
}

struct LevelOptions {
  int nivel = 3;
  bool labels = true;         // the four counters
  bool player_active = true;  // false: dead, on the game-over panel
};

// A level: the game manager wired to a player stand-in, the four counters, the shop's panels,
// the game-over panel, the two sound templates and the relays' receivers.
inline std::string level_scene(const LevelOptions& o = {}) {
  const std::string labels =
      o.labels
          ? R"("textCoins": 20, "DeadtextCoins": 21, "VendedortextCoins": 22, "VendedortextHearts": 23,)"
          : "";
  const std::string dead = o.player_active ? "false" : "true";
  return R"({"objects": [
    {"id": 1, "name": "GameManager", "components": [
      {"type": "GameManager", "nivelActual": )" +
         std::to_string(o.nivel) + ", " + labels + R"(
       "Player": 2, "IMGPantallaDeCarga": 38, "CanvasGameOver": 34, "GridGameOver": 35,
       "BotonRevivir": 36, "CorazonesComprado": 30, "GastaTusMoendas": 31,
       "NoQuedanMonedas": 32, "VidaLlena": 33, "SonidoHeartComprado": 40, "NoSound": 41,
       "ActivarControlesTouch": true, "ControlesTactiles": 37, "DifcultadDinamica": 50,
       "SelectorDeIdioma": 52},
      {"type": "CargarYGuardar"}]},
    {"id": 2, "name": "Player", "tag": "Player", "active": )" +
         (o.player_active ? std::string("true") : std::string("false")) + R"(,
     "components": [{"type": "FlowTestPlayerHealth", "health": 3}]},
    {"id": 3, "name": "PlayerShape", "parent": 2},
    {"id": 20, "name": "TextCoins", "components": [{"type": "UiText", "text": "-"}]},
    {"id": 21, "name": "DeadTextCoins", "components": [{"type": "UiText", "text": "-"}]},
    {"id": 22, "name": "VendedorTextCoins", "components": [{"type": "UiText", "text": "-"}]},
    {"id": 23, "name": "VendedorTextHearts", "components": [{"type": "UiText", "text": "-"}]},
    {"id": 30, "name": "CorazonesComprado", "active": false},
    {"id": 31, "name": "GastaTusMoendas"},
    {"id": 32, "name": "NoQuedanMonedas", "active": false},
    {"id": 33, "name": "VidaLlena", "active": false},
    {"id": 34, "name": "CanvasGameOver", "active": )" +
         dead + R"(},
    {"id": 35, "name": "GridGameOver", "active": )" +
         dead + R"(},
    {"id": 36, "name": "BotonRevivir", "components": [{"type": "FlowTestRecorder"}]},
    {"id": 37, "name": "ControlesTactiles", "active": false},
    {"id": 38, "name": "PantallaDeCarga", "active": false},
    {"id": 40, "name": "SonidoHeartComprado", "active": false},
    {"id": 41, "name": "NoSound", "active": false},
    {"id": 50, "name": "DificultadDinamica", "components": [{"type": "FlowTestRecorder"}]},
    {"id": 51, "name": "Idioma", "components": [{"type": "FlowTestRecorder"}]},
    {"id": 52, "name": "SelectorDeIdioma", "parent": 51}]})";
}

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_flow_test_types();
    reset_flow_statics();
    log().clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    root_ = fs::temp_directory_path() / ("gemfall-flow-" + name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "scenes");
    files_.set_data_folder((root_ / "save").string());
    make_world();
  }
  void TearDown() override {
    world_.reset();
    reset_flow_statics();
    fs::remove_all(root_);
  }

  // A new world on the same services: the next program run when the statics are reset too.
  void make_world() {
    world_.reset();
    WorldSettings ws;
    ws.data_root = (root_ / "data").string();
    world_ = std::make_unique<World>(ws);
    world_->set_service(&files_);
    world_->set_service(&app_);
    world_->set_service(&settings_);
  }

  World& world() { return *world_; }
  bool load(const std::string& json, std::string_view scene) {
    return world_->load_scene_text(json, "test.json", scene);
  }
  // A scene file that request_scene() can find.
  void write_scene(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "data" / "scenes" / (name + ".json")) << json;
  }

  std::string save_path() const { return files_.data_path(CargarYGuardar::kArchivo); }
  void write_save(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(files_.ensure_data_folder(), "");
    ASSERT_EQ(files_.write_atomic(save_path(), bytes), "");
  }
  void write_save(const SaveRecord& r) { write_save(write_save_record(r)); }
  std::optional<SaveRecord> read_save() const {
    const FileReadResult f = files_.read(save_path());
    if (!f) return std::nullopt;
    return read_save_record(*f.bytes).record;
  }

  GameManager& gm() { return *world_->find("GameManager")->get<GameManager>(); }
  Object& obj(std::string_view name) {
    Object* o = world_->find(name);
    if (!o) {
      // find() sees active objects only: look through the roots for switched-off ones.
      for (Object* r : world_->roots())
        if (r->name() == name) o = r;
    }
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  const std::string& text(std::string_view label) { return obj(label).get<UiText>()->text(); }
  FlowTestPlayerHealth& player() { return *obj("Player").get<FlowTestPlayerHealth>(); }
  FlowTestRecorder& recorder(std::string_view name) { return *obj(name).get<FlowTestRecorder>(); }
  // Clones of a template at the scene root.
  int clones(std::string_view template_name) {
    const std::string clone = std::string(template_name) + "(Clone)";
    return static_cast<int>(std::count_if(world_->roots().begin(), world_->roots().end(),
                                          [&](Object* o) { return o->name() == clone; }));
  }
  // Indices of the menu's interactable level buttons.
  std::vector<int> enabled_buttons() {
    std::vector<int> out;
    const auto& botones = gm().botonesMenu;
    for (std::size_t i = 0; i < botones.size(); ++i)
      if (botones[i] && botones[i]->interactable) out.push_back(static_cast<int>(i));
    return out;
  }
  static std::vector<int> up_to(int last) {
    std::vector<int> v;
    for (int i = 0; i <= last; ++i)
      v.push_back(i);
    return v;
  }
  // Calls an operation by the name buttons and messages use.
  void call(std::string_view op, const Arg& arg = {}) {
    ASSERT_TRUE(gf::call(gm(), Name::intern(op), arg)) << op;
  }

  fs::path root_;
  Files files_;
  AppServices app_;
  Settings settings_;
  Ui ui_;
  std::unique_ptr<World> world_;
};

}  // namespace gf::game::test
