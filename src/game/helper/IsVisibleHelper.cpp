/*
 * Records each setVisible call and passes it on, even when the value is unchanged, until dispose
 * drops the callback.
 */
#include "helper/IsVisibleHelper.h"

IsVisibleHelper::IsVisibleHelper(std::function<void(bool)> visibleCB) {
  setVisible(false);  // recorded before a callback exists
  _visibleCB = std::move(visibleCB);
}

void IsVisibleHelper::setVisible(bool v) {
  _recordedVisible = v;
  if (_visibleCB) _visibleCB(v);
}

void IsVisibleHelper::dispose() {
  platform::Sprite::dispose();
  _visibleCB = nullptr;
}
