/*
 * Slides a tiled picture by shifting its tile rectangle on each update, from construction until
 * dispose() or destruction.
 */
#include "ui/animation/FunkyBackground.h"

#include <algorithm>

#include "ui/animation/UpdateSlot.h"

FunkyBackground::FunkyBackground(std::shared_ptr<platform::TiledImage> img) : _img(std::move(img)) {
  _img->setBlendMode(platform::BlendMode::Add);
  addChild(_img);
  _rect = {0, 0, 0, _img->height()};
  update_slot::join(this);
  _registered = true;
}

FunkyBackground::~FunkyBackground() {
  if (_registered) update_slot::leave(this);
}

void FunkyBackground::update(double timeDelta) {
  // The speed drops first and stops at 0: 30 with a reduction of 10 becomes 25 after 0.5 s, and x
  // then moves by 25.
  _speed = std::max(0.0, _speed - _reduction * timeDelta);
  _rect.x -= static_cast<float>(_speed);
  _img->setTileGrid(_rect);
}

void FunkyBackground::dispose() {
  if (_registered) update_slot::leave(this);
  _registered = false;
  Sprite::dispose();
}
