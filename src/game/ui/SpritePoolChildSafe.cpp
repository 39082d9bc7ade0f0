/*
 * Detaches poolable children before Sprite::dispose runs, advancing the index only past kept
 * children because a removal shifts the later ones down.
 */
#include "ui/SpritePoolChildSafe.h"

#include "core/pool/IPoolable.h"

void SpritePoolChildSafe::dispose() {
  for (int i = 0; i < numChildren();) {
    if (dynamic_cast<IPoolable*>(getChildAt(i).get())) removeChildAt(i);
    else ++i;
  }
  Sprite::dispose();
}
