// Tags and layers the game's components test shapes and objects against; every component takes
// them from here so a scene and the code cannot disagree on a spelling.
#pragma once

#include "engine/core/name.hpp"

namespace gf::game {

namespace tag {
constexpr Name Player{"Player"};            // the player's shapes
constexpr Name Interactuar{"Interactuar"};  // the interaction area of the interact pose
constexpr Name Enemy{"Enemy"};              // enemy, vase and wizard-wall hurt shapes; crushers
constexpr Name BigBullet{"Big Bullet"};     // enemy bullets
constexpr Name Wall{"Wall"};                // walls that turn enemies and burst bullets
constexpr Name Shield{"Shield"};            // the player's shield
constexpr Name Plataforma{"Plataforma"};    // the riding shape of moving platforms
constexpr Name Key{"Key"};                  // the door key
constexpr Name KeyCofres{"KeyCofres"};      // a chest key
constexpr Name Backpack{"Backpack"};        // the backpack that carries the key
constexpr Name CuboDeCompania{"CuboDeCompania"};  // the companion cube
constexpr Name Nubes{"Nubes"};                    // the wrap-around area of drifting clouds
}  // namespace tag

namespace layer {
constexpr int Ground = 6;       // floors and walls the feet stand on
constexpr int Enemies = 9;      // living enemies and whole vases
constexpr int DeadThings = 11;  // dead enemies, broken vases, the broken cube, fallen blocks
constexpr int EnemyWalls = 12;  // invisible edges that turn enemies (their second wall probe)
}  // namespace layer

}  // namespace gf::game
