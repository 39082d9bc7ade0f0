/*
 * Spins two centred ring pictures by adding speed times elapsed time to their rotation. The
 * constructor joins the update slot and a flag remembers that, so dispose followed by the
 * destructor leaves it just once.
 */
#include "ui/LoadingSpinner.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/animation/UpdateSlot.h"

LoadingSpinner::LoadingSpinner() {
  TextureProvider& tp = *TextureProvider::Instance();
  _spinnerOuter = tp.getImage(AtlasID::RACING, "loadingspinner_outer");
  _spinnerInner = tp.getImage(AtlasID::RACING, "loadingspinner_inner");
  // Both rings share the outer picture's centre, so the inner one sits in the middle whatever its
  // size.
  const float cx = _spinnerOuter->width() / 2, cy = _spinnerOuter->height() / 2;
  for (auto& img : {_spinnerOuter, _spinnerInner}) {
    ScaleHelper::setPivotToCenter(*img);
    img->setPosition(cx, cy);
    img->setTouchable(false);
    addChild(img);
  }
  update_slot::join(this);
  _joined = true;
}

LoadingSpinner::~LoadingSpinner() {
  if (_joined) update_slot::leave(this);
}

void LoadingSpinner::update(double timedelta) {
  // The step scales with the elapsed seconds, not with the number of calls: half a second turns
  // this ring by 3 radians.
  _spinnerInner->setRotation(static_cast<float>(_spinnerInner->rotation() + INNER_SPEED * timedelta));
  _spinnerOuter->setRotation(static_cast<float>(_spinnerOuter->rotation() + OUTER_SPEED * timedelta));
}

void LoadingSpinner::dispose() {
  if (_joined) update_slot::leave(this);
  _joined = false;
  platform::Sprite::dispose();
}
