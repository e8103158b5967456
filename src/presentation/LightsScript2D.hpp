// A marker left on some of the levels' light objects; it has no fields and does nothing, and is
// kept so that those scenes can still name it.
#pragma once

#include "engine/core/component.hpp"

namespace gf::game {

class LightsScript2D : public Component {};

}  // namespace gf::game
