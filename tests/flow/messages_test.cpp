// The catalogue's names at work under the delivery rules the game relies on.
#include "flow_fixture.hpp"

namespace gf::game::test {
namespace {

// A hurt receiver: ints for the player's health, none for an enemy's.
class FlowTestHurt : public Component {
 public:
  std::vector<int> hearts;
  std::vector<std::string> languages;
  static void describe(TypeBuilder<FlowTestHurt>& t) {
    t.op<&FlowTestHurt::AddDamage>(msg::AddDamage)
        .op<&FlowTestHurt::idiomaCargadoRecibido>(msg::idiomaCargadoRecibido);
  }
  void AddDamage(int n) { hearts.push_back(n); }
  void idiomaCargadoRecibido(std::string_view code) { languages.emplace_back(code); }
};

class FlowTestEnemyHurt : public Component {
 public:
  int hits = 0;
  static void describe(TypeBuilder<FlowTestEnemyHurt>& t) {
    t.op<&FlowTestEnemyHurt::AddDamage>(msg::AddDamage);
  }
  void AddDamage() { ++hits; }
};

TEST(MessageCatalogue, TheGameReliesOnTheseDeliveryRules) {
  if (!registry().find("FlowTestHurt")) registry().add<FlowTestHurt>("FlowTestHurt");
  if (!registry().find("FlowTestEnemyHurt")) registry().add<FlowTestEnemyHurt>("FlowTestEnemyHurt");
  World w;
  ASSERT_TRUE(w.load_scene_text(R"({"objects": [
      {"id": 1, "name": "Player", "components": [{"type": "FlowTestHurt"}]},
      {"id": 2, "name": "Body", "parent": 1},
      {"id": 3, "name": "Feet", "parent": 2},
      {"id": 4, "name": "Enemy", "components": [{"type": "FlowTestEnemyHurt"}]},
      {"id": 5, "name": "HurtShape", "parent": 4},
      {"id": 6, "name": "Plain"}]})",
                                "test.json", "T"));
  auto& player = *w.find("Player")->get<FlowTestHurt>();
  auto& enemy = *w.find("Enemy")->get<FlowTestEnemyHurt>();

  // Damage from a child shape reaches the health on the root, with or without an amount.
  send_upward(w.find("Feet"), msg::AddDamage, 2);
  send_upward(w.find("HurtShape"), msg::AddDamage);
  EXPECT_EQ(player.hearts, std::vector<int>{2});
  EXPECT_EQ(enemy.hits, 1);

  // No language known yet: nothing is delivered, so nothing is overwritten.
  send_upward(w.find("Feet"), msg::idiomaCargadoRecibido, Arg::absent_string());
  EXPECT_TRUE(player.languages.empty());
  send_upward(w.find("Feet"), msg::idiomaCargadoRecibido, "Ingles");
  EXPECT_EQ(player.languages, std::vector<std::string>{"Ingles"});

  // A switched-off object hears nothing until it is switched on again.
  Object& enemy_object = *w.find("Enemy");
  enemy_object.set_active(false);
  send(enemy_object, msg::AddDamage);
  EXPECT_EQ(enemy.hits, 1);
  enemy_object.set_active(true);
  send(enemy_object, msg::AddDamage);
  EXPECT_EQ(enemy.hits, 2);

  // No receiver: no effect, and the game goes on.
  send(w.find("Plain"), msg::RevivirPlayer);
  send_upward(w.find("Plain"), msg::AddHealth, 1);
  w.run_frames(2);
  EXPECT_EQ(player.hearts, std::vector<int>{2});
}

}  // namespace
}  // namespace gf::game::test
