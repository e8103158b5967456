// A rock overhead that drops when the player walks under it (it finishes off the first blue
// enemy below), then fades out.
#pragma once

#include "enemies/PiezaQueCae.hpp"

namespace gf::game {

// No latch: every physics step with the player inside starts one more fade; the first ends
// 3.05 s after the first contact and removes the rock.
class RocasCaen : public PiezaQueCae {
 public:
  static void describe(TypeBuilder<RocasCaen>& t);
  void on_create() override;
  void on_trigger_stay(Shape& other) override;

 private:
  Body* body_ = nullptr;
};

}  // namespace gf::game
