#pragma once
#include "core/particles/IEmitterUpdateModule.h"

// Scale runs linearly over the lifetime: (scaleX, scaleY) at spawn,
// (scaleX + targetScaleX, scaleY + targetScaleY) at the end. The targets
// are the change over the whole life, not end values.
class UpdateModuleScaleTo : public IEmitterUpdateModule {
 public:
  UpdateModuleScaleTo(double scaleX, double scaleY, double targetScaleX, double targetScaleY)
      : _sx(scaleX), _sy(scaleY), _tx(targetScaleX), _ty(targetScaleY) {}
  void update(ParticleModel& particle, double seconds) override;

 private:
  double _sx, _sy, _tx, _ty;
};
