// Everything the game uses of the physics layer: bodies, shapes, joints and the physics world.
#pragma once

#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape.hpp"
