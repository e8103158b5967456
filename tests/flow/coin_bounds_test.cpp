// The coin count stays between 0 and the int maximum whatever adds to it: a save file's count,
// pickups, the rewarded video and the testing bonus.
#include <limits>

#include "flow_fixture.hpp"

namespace gf::game::test {
namespace {

using CoinBounds = FlowTest;
constexpr int kMax = std::numeric_limits<int>::max();

TEST(CoinSum, HeldBetweenZeroAndTheIntMaximum) {
  struct Case {
    int coins, amount, sum;
  } cases[] = {{0, 0, 0},
               {7, 5, 12},
               {kMax - 10, 10, kMax},
               {kMax - 10, 11, kMax},
               {kMax, kMax, kMax},
               {3, -5, 0},
               {0, std::numeric_limits<int>::min(), 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::MonedasSumadas(c.coins, c.amount), c.sum)
        << c.coins << " + " << c.amount;
}

TEST_F(CoinBounds, EveryWayOfAddingCoinsStopsAtTheMaximum) {
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  frames(1);
  GameManager::Coins = kMax - 20;
  gm().Agregar50MonedasRewarVideo();
  EXPECT_EQ(GameManager::Coins, kMax);
  gm().AgregarMonedasDebug();
  EXPECT_EQ(GameManager::Coins, kMax);
  // A purchase still takes its price from the top.
  GameManager::Coins = kMax;
  gm().Agregar1Corazon();
  EXPECT_EQ(GameManager::Coins, kMax - 10);
}

TEST_F(CoinBounds, ASaveFileWithANegativeCountStartsAtZero) {
  write_save(SaveRecord{2, -40, "Ingles"});
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  EXPECT_EQ(GameManager::Coins, 0);
  EXPECT_EQ(GameManager::nivelesDesbloqueados, 2);
  reset_flow_statics();
  write_save(SaveRecord{2, kMax, "Ingles"});
  make_world();
  ASSERT_TRUE(load(level_scene(), "Nivel3"));
  EXPECT_EQ(GameManager::Coins, kMax);
}

}  // namespace
}  // namespace gf::game::test
