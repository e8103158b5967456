/*
 * Runs the tests after switching the log's echo off and registering the game's types.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "game/game_types.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gf::log().set_echo(false);
  gf::game::register_types(gf::registry());
  return RUN_ALL_TESTS();
}
