// A platform that travels on its own to where its marker was placed and stays there: a lift or a
// bridge that moves into place as the level starts.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf::game {

class PlataformaAutomaticaScript : public Component {
 public:
  float speed = 0;  // units per second
  // Children of the platform in the level, left where they were on the first frame.
  ObjectRef targetGo, targetBack;

  static void describe(TypeBuilder<PlataformaAutomaticaScript>& t);
  void on_first_frame() override;
  void on_frame() override;

 private:
  ObjectRef current_;
};

}  // namespace gf::game
