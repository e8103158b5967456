// Inline menu and level scenes built like the game's over the scene fixture (its throwaway save
// folder, files, app and settings services), and a stand-in for the player's health; the tap
// records what the game manager relays.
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
#include "support/message_stub.hpp"
#include "support/scene_fixture.hpp"

namespace gf::game::test {

namespace fs = std::filesystem;

// Stands in for the player's health: reports it every frame like the real one and caps healing
// at six hearts.
class FlowTestPlayerHealth : public Component {
 public:
  int health = 3;

  static void describe(TypeBuilder<FlowTestPlayerHealth>& t) {
    t.field<&FlowTestPlayerHealth::health>("health")
        .op<&FlowTestPlayerHealth::AddHealth>(msg::AddHealth)
        .op<&FlowTestPlayerHealth::RevivirPlayer>(msg::RevivirPlayer);
  }
  void on_frame() override { gf::send(world().find("GameManager"), msg::ContadorDeVida, health); }
  void AddHealth(int n) { health = std::min(6, health + n); }
  void RevivirPlayer() {}
};

inline void register_flow_test_types() {
  if (!registry().find("FlowTestPlayerHealth"))
    registry().add<FlowTestPlayerHealth>("FlowTestPlayerHealth");
  // What the game manager relays to the language selector, the dynamic difficulty and the revive
  // button.
  gf::test::MessageStub::answer(
      {msg::idiomaCargadoRecibido, msg::MonedasActualesRecibidorDD, msg::NoQuedanMonedas});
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
    {"id": 36, "name": "BotonRevivir", "components": [{"type": "MessageStub"}]},
    {"id": 37, "name": "ControlesTactiles", "active": false},
    {"id": 38, "name": "PantallaDeCarga", "active": false},
    {"id": 40, "name": "SonidoHeartComprado", "active": false},
    {"id": 41, "name": "NoSound", "active": false},
    {"id": 50, "name": "DificultadDinamica", "components": [{"type": "MessageStub"}]},
    {"id": 51, "name": "Idioma", "components": [{"type": "MessageStub"}]},
    {"id": 52, "name": "SelectorDeIdioma", "parent": 51}]})";
}

class FlowTest : public gf::test::SceneFixture {
 public:
  FlowTest() { register_flow_test_types(); }

  // The next program run when the statics are reset too.
  void make_world() { restart(); }

  bool load(const std::string& json, std::string_view scene) {
    clear_heard();
    return world().load_scene_text(json, "test.json", scene);
  }

  std::string save_path() { return files().data_path(CargarYGuardar::kArchivo); }
  void write_save(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(files().ensure_data_folder(), "");
    ASSERT_EQ(files().write_atomic(save_path(), bytes), "");
  }
  void write_save(const SaveRecord& r) { write_save(write_save_record(r)); }
  std::optional<SaveRecord> read_save() {
    const FileReadResult f = files().read(save_path());
    if (!f) return std::nullopt;
    return read_save_record(*f.bytes).record;
  }

  GameManager& gm() { return get<GameManager>("GameManager"); }
  const std::string& text(std::string_view label) { return get<UiText>(label).text(); }
  FlowTestPlayerHealth& player() { return get<FlowTestPlayerHealth>("Player"); }
  // Hearts the player was sent, and its revivals.
  std::vector<int> healed() const {
    std::vector<int> out;
    for (const gf::test::Heard& h : heard(msg::AddHealth.text(), "Player"))
      out.push_back(h.number);
    return out;
  }
  int revived() const {
    return static_cast<int>(heard(msg::RevivirPlayer.text(), "Player").size());
  }
  // Language codes relayed to the selector (sent upward to "Idioma"); an absent code is none.
  std::vector<std::string> languages() const {
    std::vector<std::string> out;
    for (const gf::test::Heard& h : heard(msg::idiomaCargadoRecibido.text(), "Idioma"))
      if (h.kind == Arg::Kind::String) out.push_back(h.text);
    return out;
  }
  std::vector<int> coins_relayed() const {
    std::vector<int> out;
    for (const gf::test::Heard& h :
         heard(msg::MonedasActualesRecibidorDD.text(), "DificultadDinamica"))
      out.push_back(h.number);
    return out;
  }
  int refusals() const {
    return static_cast<int>(heard(msg::NoQuedanMonedas.text(), "BotonRevivir").size());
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
};

}  // namespace gf::game::test
