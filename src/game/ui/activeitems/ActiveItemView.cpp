/*
 * Builds a square from a background, an icon, a flickering overlay and a ring, then runs two
 * clocks in update(): the item's remaining time, which drives the ring, and the shorter flicker
 * time. The owner may overwrite the remaining time between updates, and the ring follows at the
 * next one.
 */
#include "ui/activeitems/ActiveItemView.h"

#include <algorithm>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/LoadingCircle.h"
#include "ui/ScaleHelper.h"
#include "ui/animation/FlickerAnimation.h"

ActiveItemView::ActiveItemView(const std::string& id, double size, const std::string& iconPath, double remainingTime)
    : KPanel(size, size), _id(id), _remainingTime(remainingTime) {
  TextureProvider& tp = *TextureProvider::Instance();
  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(size, size), "left", "top");
  auto icon = tp.getImage(AtlasID::RACING, iconPath);
  ScaleHelper::setWidthAndHeightFromMaxValues(*icon, 0.9 * size, 0.9 * size);
  addElement(icon);
  _overlay = tp.getImage(AtlasID::RACING, "flickermarker");
  _overlay->setWidth(static_cast<float>(size));
  _overlay->setHeight(static_cast<float>(size));
  _overlay->setBlendMode(platform::BlendMode::Add);
  addElement(_overlay, "left", "top");
  _ring = std::make_shared<LoadingCircle>("loadingcircle_small");
  ScaleHelper::setWidthAndHeightFromMaxValues(*_ring, size, size);
  addElement(_ring);
  _ring->setPercent(1);
  _flicker = std::make_unique<FlickerAnimation>(_overlay, 0.05, 0.5, 1);
}

// Defined here because the unique_ptr member needs the complete FlickerAnimation type to delete
// it.
ActiveItemView::~ActiveItemView() = default;

void ActiveItemView::update(double seconds) {
  _remainingTime -= seconds;
  _flickerTime -= seconds;
  // The clamp keeps the ring full until two seconds are left: 3 s gives 1.5 and so 1, 1 s gives
  // 0.5, and a negative time gives 0.
  _ringFraction = std::clamp(_remainingTime / 2.0, 0.0, 1.0);
  if (_ring) _ring->setPercent(_ringFraction);
  if (_flickerTime < 0 && _flicker) {
    _flicker->dispose();
    _flicker.reset();
    // Disposing of the flicker sets the overlay's alpha back to 1, so it has to be hidden or it
    // would stay fully lit.
    if (_overlay) _overlay->setVisible(false);
  }
}

void ActiveItemView::dispose() {
  if (_flicker) _flicker->dispose();
  _flicker.reset();
  _ring.reset();
  _overlay.reset();
  KPanel::dispose();
}
