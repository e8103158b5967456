/*
 * Registers the fields of the two sprite components and works out which frame a flipbook shows.
 * The flipbook finds its Sprite on creation, notes the time when enabled, and from then on writes
 * the sprite's frame every frame.
 */
#include "engine/render/sprite.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace gf {

void Sprite::describe(TypeBuilder<Sprite>& t) {
  t.field<&Sprite::sheet>("sheet")
      .field<&Sprite::frame>("frame")
      .field<&Sprite::color>("color")
      .field<&Sprite::flip_x>("flip_x")
      .field<&Sprite::visible>("visible")
      .field<&Sprite::order>("order");
}

bool Sprite::drawn_mirrored() const {
  // Two mirrorings cancel out: flip_x on a mirrored object draws unmirrored.
  return flip_x != object().mirrored();
}

void SpriteFlipbook::describe(TypeBuilder<SpriteFlipbook>& t) {
  t.field<&SpriteFlipbook::first>("first", Range::at_least(0))
      .field<&SpriteFlipbook::count>("count", Range::at_least(0))
      .field<&SpriteFlipbook::fps>("fps", Range::at_least(0));
}

void SpriteFlipbook::on_create() {
  sprite_ = object().get<Sprite>();
}

void SpriteFlipbook::on_enable() {
  started_ = world().time();
}

void SpriteFlipbook::on_frame() {
  if (sprite_) sprite_->frame = frame_at(first, count, fps, world().time() - started_);
}

int SpriteFlipbook::frame_at(int first, int count, float fps, double elapsed) {
  if (count <= 1 || !(fps > 0) || !(elapsed > 0)) return first;
  // The small addition lets a product just under a whole number, such as 2.9999999999, count as 3.
  const double steps = std::floor(elapsed * fps + 1e-9);
  // Wraps before the cast, so a long run cannot overflow int. With first 4, count 3 and fps 8, 0.5
  // s is step 4 and shows frame 5.
  return first + static_cast<int>(std::fmod(steps, static_cast<double>(count)));
}

}  // namespace gf
