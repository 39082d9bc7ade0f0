/*
 * Files display objects in a cell without duplicates and passes the cell's visibility on to them.
 */
#include "core/model/SideScrollerElement.h"

#include <algorithm>

void SideScrollerElement::linkView(const platform::DisplayObjectPtr& view) {
  if (std::find(_linkedViews.begin(), _linkedViews.end(), view) == _linkedViews.end()) _linkedViews.push_back(view);
}

// Erasing the first match is enough because linkView admits each view once; an unknown view
// changes nothing.
void SideScrollerElement::unlinkView(const platform::DisplayObject* view) {
  auto it = std::find_if(_linkedViews.begin(), _linkedViews.end(), [&](const auto& v) { return v.get() == view; });
  if (it != _linkedViews.end()) _linkedViews.erase(it);
}

void SideScrollerElement::toggleVisible(bool isVisible) {
  _visible = isVisible;
  for (const auto& v : _linkedViews) v->setVisible(isVisible);
}
