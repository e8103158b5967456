// What the hero, the enemies and the pickups look like: one frame of a sprite sheet at the
// object's place, tinted, mirrored, shown or hidden, and ordered among the other sprites.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace gf {

class Sprite : public Component {
 public:
  std::string sheet;  // a sheet of data/art by name (NAME.png, NAME.json); empty draws nothing
  int frame = 0;      // index into the sheet's frames, in file order
  Color color;        // tint multiplied with the art; its alpha fades the sprite
  bool flip_x = false;
  bool visible = true;
  int order = 0;  // higher draws in front; equal orders keep scene order

  static void describe(TypeBuilder<Sprite>& t);

  // Mirrored on screen: flip_x, toggled again by a mirrored transform (a negative x scale on the
  // object or an ancestor).
  bool drawn_mirrored() const;
};

// Plays a run of frames of the sprite on the same object at a steady rate, on game time (a
// turning coin, bubbling acid). It owns the sprite's frame while it is live.
class SpriteFlipbook : public Component {
 public:
  int first = 0;
  int count = 1;
  float fps = 8;

  static void describe(TypeBuilder<SpriteFlipbook>& t);
  void on_create() override;
  void on_enable() override;
  void on_frame() override;

  // The frame shown `elapsed` seconds after the run started.
  static int frame_at(int first, int count, float fps, double elapsed);

 private:
  Sprite* sprite_ = nullptr;
  double started_ = 0;
};

}  // namespace gf
