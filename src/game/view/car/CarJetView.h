#pragma once
#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

class JetDefinition;

// One jet flame: frames jetGFX + n (n = aniStart .. aniEnd) at 24 frames per
// second, reaching leftwards from the jet point (pivot at its right edge).
class CarJetView : public platform::Sprite {
 public:
  static constexpr float JET_FPS = 24;
  CarJetView(const JetDefinition& def, double halfBodyWidth, double halfBodyHeight);
  ~CarJetView() override;
  void dispose() override;

 private:
  std::shared_ptr<platform::MovieClip> _clip;
};
