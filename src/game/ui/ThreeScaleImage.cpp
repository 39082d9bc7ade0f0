/*
 * Builds a bar from two end caps of fixed width and a centre that stretches. setWidth resizes only
 * the centre and then places the right cap from the centre's resulting edge, so the centre must be
 * sized first.
 */
#include "ui/ThreeScaleImage.h"

#include <algorithm>

ThreeScaleImage::ThreeScaleImage(platform::ImagePtr left, platform::ImagePtr center, platform::ImagePtr right,
                                 bool hideFilterArtefacts)
    : _left(std::move(left)),
      _center(std::move(center)),
      _right(std::move(right)),
      _hideFilterArtefacts(hideFilterArtefacts) {
  // The centre is added first so that the caps draw over it where they overlap.
  addChild(_center);
  addChild(_left);
  addChild(_right);
  _left->setX(0);
  setWidth(_left->width() + _center->width() + _right->width());
}

void ThreeScaleImage::setWidth(float value) {
  const float lw = _left->width(), rw = _right->width();
  _left->setX(0);
  if (_hideFilterArtefacts) {
    _center->setWidth(std::max(1.0f, value));
    // The centre runs beneath both caps to hide the seams: with caps 20 wide it starts at 5, and
    // the right cap starts 15 before its end.
    _center->setX(0.25f * lw);
    _right->setX(_center->x() + _center->width() - 0.75f * rw);
  } else {
    // The floor of 1 keeps the centre's width positive: a value of 30 with two caps of 20 would
    // give -8.
    _center->setWidth(std::max(1.0f, value - lw - rw + 2));
    _center->setX(lw);
    _right->setX(_center->x() + _center->width());
  }
}

void ThreeScaleImage::dispose() {
  if (isDisposed()) return;
  for (auto* img : {_left.get(), _center.get(), _right.get()}) removeChild(img, true);
  Sprite::dispose();
}
