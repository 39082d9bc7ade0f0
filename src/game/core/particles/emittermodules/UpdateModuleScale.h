#pragma once
#include "core/particles/IEmitterUpdateModule.h"

// Scale proportional to the lifetime left: (scaleX, scaleY) × scaleDir at
// spawn down to 0 at the end.
class UpdateModuleScale : public IEmitterUpdateModule {
 public:
  UpdateModuleScale(double scaleX, double scaleY, double scaleDir = 1) : _sx(scaleX), _sy(scaleY), _dir(scaleDir) {}
  void update(ParticleModel& particle, double seconds) override;

 private:
  double _sx, _sy, _dir;
};
