#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "flow/Statics.hpp"
#include "game/game_types.hpp"

namespace {
// Every test starts from the program-start statics and an empty log, whatever the one before it
// left behind.
class FreshStart : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    gf::game::reset_statics();
    gf::log().clear();
  }
  void OnTestEnd(const testing::TestInfo&) override { gf::game::reset_statics(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gf::log().set_echo(false);
  gf::game::register_types(gf::registry());
  gf::demo::register_demo_types(gf::registry());
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  return RUN_ALL_TESTS();
}
