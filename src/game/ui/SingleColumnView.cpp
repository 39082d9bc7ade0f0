/*
 * Collects rows in a single sprite, starts a delayed fade for each new one and places the column
 * in the panel again after every addition.
 */
#include "ui/SingleColumnView.h"

#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

SingleColumnView::SingleColumnView(double width, double height) : KPanel(width, height) {
  _column = std::make_shared<platform::Sprite>();
}

void SingleColumnView::addTableElement(const platform::DisplayObjectPtr& row) {
  _rows.push_back(row);
  _column->addChild(row);
  row->setAlpha(0);
  platform::Tween fade(row.get(), 0.4);
  // The row is already counted here, so the first waits 0.4 + 0.3 = 0.7 seconds and the third 1.3.
  fade.animate(tween_props::alpha(row.get(), 1)).setDelay(0.4 + static_cast<double>(_rows.size()) * 0.3);
  platform::TweenManager::instance().add(std::move(fade));
  for (std::size_t i = 0; i < _rows.size(); ++i)
    _rows[i]->setPosition(0, static_cast<float>(static_cast<double>(i) * _rows[i]->height()));
  addElement(_column, "left", "center");
}

void SingleColumnView::dispose() {
  if (isDisposed()) return;
  for (auto& r : _rows) {
    // The fade holds a raw pointer to the row, so it must go before the row is disposed.
    platform::TweenManager::instance().removeTweens(r.get());
    _column->removeChild(r.get(), true);
  }
  _rows.clear();
  KPanel::dispose();
}
