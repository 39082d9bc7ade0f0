#pragma once
#include <string>

#include "core/utils/Vec2.h"

// Data of "tpmemitp": which track emitter fires, at a point of the window.
struct SpawnParticlesModel {
  std::string particleId;
  Vec2 emitterStagePosition;  // stage units
};
