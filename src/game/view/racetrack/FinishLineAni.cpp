/*
 * Shows the finish picture; without a texture provider the sprite has no child and so no height.
 */
#include "view/racetrack/FinishLineAni.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

FinishLineAni::FinishLineAni() {
  if (TextureProvider* tp = TextureProvider::Instance()) addChild(tp->getImage(AtlasID::RACING, "finishpattern"));
}

void FinishLineAni::dispose() {
  removeChildren(0, -1, true);
  platform::Sprite::dispose();
}
