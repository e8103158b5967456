// The drawn geometry of a level: a grid of tiles from one tileset, written in the scene as rows of
// characters so a level's shape can be read in its file. The shapes that collide are separate.
//
// Rows run from the top; the object's position is the top-left corner of the grid. A character is
// a tile index: '0'-'9' are 0-9, 'a'-'z' 10-35, 'A'-'Z' 36-61; '.' and ' ' are empty cells.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gf {

class TileLayer : public Component {
 public:
  std::string tileset;            // a sheet of data/art whose frames are the tiles
  float cell_size = 1;            // world units per cell
  std::vector<std::string> rows;  // top row first
  Color color;                    // tint of the whole layer
  int order = -100;               // sorted with the sprites

  static void describe(TypeBuilder<TileLayer>& t);
  // Logs one line naming the object when a row holds a character that is no tile.
  void on_create() override;

  int rows_count() const { return static_cast<int>(rows.size()); }
  // The widest row.
  int columns() const;
  // Tile index at a cell, or -1 when empty or outside the grid.
  int tile(int column, int row) const;
  // Tile index of a character, or -1 for an empty cell or a character that is no tile.
  static int tile_code(char c);
  static bool valid_char(char c) { return c == '.' || c == ' ' || tile_code(c) >= 0; }
};

}  // namespace gf
