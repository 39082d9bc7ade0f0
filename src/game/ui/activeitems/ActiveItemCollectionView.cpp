/*
 * Keeps one timer view per running item, matched by id. Each update event carries the controller,
 * from which refresh() corrects the times of known items, adds views for new ones and drops
 * finished ones. Between events update() only counts the views down, so a view whose time is up
 * stays in the column until the next event.
 */
#include "ui/activeitems/ActiveItemCollectionView.h"

#include <algorithm>

#include "context/GameContext.h"
#include "controller/ActiveGadgetsController.h"
#include "core/GlobalEventDispatcher.h"
#include "model/InventoryItem.h"
#include "ui/UIHooks.h"

ActiveItemCollectionView::ActiveItemCollectionView(double width, double height) : KPanel(width, height) {
  GlobalEventDispatcher::Instance().addEventListener(MOD_UPDATE, this, [this](platform::Event& e) {
    // The pointer form of any_cast gives null for another payload type, so such an event is
    // ignored instead of throwing.
    if (const auto* c = std::any_cast<ActiveGadgetsController*>(&e.data); c && *c) refresh(**c);
  });
  _listening = true;
}

ActiveItemCollectionView::~ActiveItemCollectionView() { dispose(); }

void ActiveItemCollectionView::refresh(const ActiveGadgetsController& controller) {
  bool changed = false;
  for (const ActiveItem& item : controller.values()) {
    auto it = std::find_if(_views.begin(), _views.end(), [&](const auto& v) { return v->id() == item.id(); });
    if (it != _views.end()) {
      (*it)->setRemainingTime(item.duration);
      continue;
    }
    // The item's id serves as the picture name unless the catalogue has an image for it.
    std::string icon = item.id();
    if (GameContext* game = GameContext::Instance()) {
      if (auto cat = game->getCatalogueItem(item.id()); cat && cat->image()) icon = *cat->image();
    }
    auto view = std::make_shared<ActiveItemView>(item.id(), 0.1 * UILayout::WINDOW_WIDTH, icon, item.duration);
    _views.push_back(view);
    addChild(view);
    changed = true;
  }
  // A view goes when its own time is up, or when the controller has
  // dropped its item (used up a frame before the view counted to 0).
  auto running = [&](const std::string& id) {
    return std::any_of(controller.values().begin(), controller.values().end(),
                       [&](const ActiveItem& a) { return a.id() == id; });
  };
  for (auto it = _views.begin(); it != _views.end();) {
    // This also catches an item that arrives with a duration of 0: its view is added above and
    // removed in the same pass.
    if ((*it)->remainingTime() <= 0 || !running((*it)->id())) {
      (*it)->removeFromParent(true);
      // erase() returns the next valid position, so only the other branch advances.
      it = _views.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  if (changed) layout();
}

void ActiveItemCollectionView::layout() {
  double y = 0;
  for (const auto& v : _views) {
    // Views line up with the panel's right edge, and each starts where the one before it ends:
    // three views 96 high sit at 0, 96 and 192.
    v->setX(static_cast<float>(width() - v->width()));
    v->setY(static_cast<float>(y));
    y += v->height();
  }
}

void ActiveItemCollectionView::update(double seconds) {
  for (const auto& v : _views) v->update(seconds);
}

void ActiveItemCollectionView::dispose() {
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(MOD_UPDATE, this);
  _listening = false;
  _views.clear();
  KPanel::dispose();
}
