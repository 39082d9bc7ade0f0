/*
 * Stacks one square button per item from the top down, each as wide as the bar, and listens for
 * rescues on the global bus until dispose().
 */
#include "ui/activeitems/BoosterTriggerView.h"

#include <algorithm>

#include "core/GlobalEventDispatcher.h"
#include "model/InventoryItem.h"

BoosterTriggerView::BoosterTriggerView(double width, double height, std::vector<std::shared_ptr<InventoryItem>> items)
    : KPanel(width, height) {
  // The stable sort keeps the given order within both groups: passive A, then active B and C,
  // become B, C, A.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->activateByPlayer() && !b->activateByPlayer(); });
  double y = 0;
  for (const auto& item : items) {
    auto view = std::make_shared<BoosterItemView>(width, width, *item);
    view->setY(static_cast<float>(y));
    addChild(view);
    _views.push_back(view);
    y += width;
  }
  GlobalEventDispatcher::Instance().addEventListener(RESCUED, this, [this](platform::Event&) { onRescue(); });
  _listening = true;
}

BoosterTriggerView::~BoosterTriggerView() { dispose(); }

void BoosterTriggerView::onRescue() {
  for (const auto& v : _views) {
    const auto& item = v->item();
    if (item && item->subType() == "retry" && item->stack() > 0) {
      item->setStack(item->stack() - 1);
      // The stock was changed behind the view's back, so the label and the disabled state need
      // this refresh. The return makes one rescue cost one item.
      v->update();
      return;
    }
  }
}

void BoosterTriggerView::dispose() {
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(RESCUED, this);
  _listening = false;
  _views.clear();
  KPanel::dispose();
}
