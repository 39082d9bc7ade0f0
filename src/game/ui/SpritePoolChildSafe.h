#pragma once
#include "platform/display/Sprite.h"

// A container that lets go of its pooled children on dispose without
// disposing them or giving them back: their owner returns them.
class SpritePoolChildSafe : public platform::Sprite {
 public:
  void dispose() override;
};
