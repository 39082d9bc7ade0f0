#pragma once
#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "platform/display/Sprite.h"

// The chequered finish picture the track view stands on the last vertex.
class FinishLineAni : public platform::Sprite, public IUpdateable, public IDisposable {
 public:
  FinishLineAni();
  void update(double) override {}
  void onFinish() {}
  void dispose() override;
};
