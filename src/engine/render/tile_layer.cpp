/*
 * Turns the rows of characters of a tile layer into tile indices. on_create reports a bad
 * character once, and lookups afterwards simply treat it as empty, so a typo leaves a hole in the
 * level instead of stopping it.
 */
#include "engine/render/tile_layer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace gf {

void TileLayer::describe(TypeBuilder<TileLayer>& t) {
  t.field<&TileLayer::tileset>("tileset")
      .field<&TileLayer::cell_size>("cell_size", Range::positive(1e4))
      .field<&TileLayer::rows>("rows")
      .field<&TileLayer::color>("color")
      .field<&TileLayer::order>("order");
}

void TileLayer::on_create() {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!valid_char(rows[r][c])) {
        log_line("TileLayer on '" + object().name() + "': row " + std::to_string(r + 1) +
                 " column " + std::to_string(c + 1) + " holds '" + rows[r][c] +
                 "', which is no tile; it stays empty");
        // Stops at the first bad character, so later ones show up only once this one is mended.
        return;
      }
}

int TileLayer::columns() const {
  std::size_t n = 0;
  for (const std::string& r : rows)
    n = r.size() > n ? r.size() : n;
  return static_cast<int>(n);
}

int TileLayer::tile(int column, int row) const {
  if (row < 0 || row >= rows_count() || column < 0) return -1;
  const std::string& r = rows[static_cast<std::size_t>(row)];
  // Rows may differ in length; cells past the end of a short one read as empty, even below
  // columns().
  if (column >= static_cast<int>(r.size())) return -1;
  return tile_code(r[static_cast<std::size_t>(column)]);
}

int TileLayer::tile_code(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  // Continues after the lowercase letters: 'B' is 1 + 36 = 37.
  if (c >= 'A' && c <= 'Z') return c - 'A' + 36;
  return -1;
}

}  // namespace gf
