/*
 * Places children by computing a position once from alignment words, sizes, pivots and paddings,
 * and then adding them, so a later change of size moves nothing. Placing functions share one rule:
 * a word that matches no case leaves that coordinate as the object already had it. Area ids live
 * in one static map of raw pointers, which is why both the destructor and dispose clear this
 * panel's entry. Dispose first hands pooled children back and then destroys the rest.
 */
#include "ui/KPanel.h"

#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolProvider.h"
#include "ui/UIHooks.h"

KPanel::KPanel(double width, double height) : _fixedWidth(width), _fixedHeight(height) {}

KPanel::~KPanel() { clearAreaEntry(); }

std::map<std::string, KPanel*>& KPanel::registry() {
  static std::map<std::string, KPanel*> r;
  return r;
}

KPanel* KPanel::getPanelById(const std::string& id) {
  auto it = registry().find(id);
  // Null comes back both for an id never registered and for one whose panel has gone, as clearing
  // keeps the key and nulls its value.
  return it == registry().end() ? nullptr : it->second;
}

// Clears the entry only while it still names this panel, so a screen made
// again before the old one is disposed keeps its ids.
void KPanel::clearAreaEntry() {
  if (_areaId.empty()) return;
  auto it = registry().find(_areaId);
  if (it != registry().end() && it->second == this) it->second = nullptr;
}

void KPanel::setAreaid(const std::string& id) {
  // The old id has to be cleared before it is overwritten, since the lookup uses it. A panel
  // registering an id already in use takes the entry over.
  clearAreaEntry();
  _areaId = id;
  registry()[id] = this;
}

float KPanel::width() const { return _fixedWidth != 0 ? static_cast<float>(_fixedWidth) : Sprite::width(); }

float KPanel::height() const { return _fixedHeight != 0 ? static_cast<float>(_fixedHeight) : Sprite::height(); }

platform::Point KPanel::getCenterPoint() const { return {x() + width() / 2, y() + height() / 2}; }

void KPanel::addElement(const platform::DisplayObjectPtr& object, const std::string& hAlign, const std::string& vAlign,
                        double paddingX, double paddingY) {
  const double W = width(), H = height();
  const double w = object->width(), h = object->height();
  // Positions refer to the pivot, so its scaled offset is added to the wanted left or top edge.
  // With W 200, w 50 and a pivot 25 in, "center" gives 75 + 25 = 100 and "right" gives 150 + 25 =
  // 175.
  const double px = object->pivotX() * object->scaleX(), py = object->pivotY() * object->scaleY();
  double x = object->x(), y = object->y();
  if (hAlign == "left") x = px;
  else if (hAlign == "center") x = (W - w) * 0.5 + px;
  else if (hAlign == "right") x = W - w + px;
  if (vAlign == "top") y = py;
  else if (vAlign == "center") y = (H - h) * 0.5 + py;
  else if (vAlign == "bottom") y = H - h + py;
  object->setPosition(static_cast<float>(x + paddingX), static_cast<float>(y + paddingY));
  addChild(object);
}

void KPanel::addElementWithDefaultPadding(const platform::DisplayObjectPtr& object, const std::string& hAlign,
                                          const std::string& vAlign) {
  const double p = UILayout::LAYOUT_PADDING;
  // The sign flips at the right and bottom so that padding points inwards; centred axes get none.
  const double padX = hAlign == "left" ? p : hAlign == "right" ? -p : 0;
  const double padY = vAlign == "top" ? p : vAlign == "bottom" ? -p : 0;
  addElement(object, hAlign, vAlign, padX, padY);
}

void KPanel::addElementNextToElement(const platform::DisplayObjectPtr& object, const platform::DisplayObject& other,
                                     const std::string& hAlign, const std::string& vAlign, double paddingX,
                                     double paddingY) {
  const double ox = other.x(), oy = other.y(), ow = other.width(), oh = other.height();
  const double w = object->width(), h = object->height();
  double x = object->x(), y = object->y();
  // The words name the side of the other element on which the object lands, outside it. With the
  // other at x 10 and 40 wide, "right" and a padding of 5 put an object with no pivot offset at
  // 55.
  if (hAlign == "left") x = ox - w + object->pivotX();
  else if (hAlign == "center") x = ox + (ow - w) * 0.5 + object->pivotX();
  else if (hAlign == "right") x = ox + ow + object->pivotX();
  if (vAlign == "top") y = oy - h + object->pivotY();
  else if (vAlign == "center") y = oy + (oh - h) * 0.5 + object->pivotY();
  else if (vAlign == "bottom") y = oy + oh + object->pivotY();
  object->setPosition(static_cast<float>(x + paddingX), static_cast<float>(y + paddingY));
  addChild(object);
}

void KPanel::addElementPX(const platform::DisplayObjectPtr& object, double x, double y) {
  object->setPosition(static_cast<float>(x), static_cast<float>(y));
  addChild(object);
}

void KPanel::dispose() {
  if (isDisposed()) return;
  auto keepAlive = weak_from_this().lock();  // removing from the parent may drop the last owner
  for (int i = 0; i < numChildren();) {
    auto child = getChildAt(i);
    if (auto* pooled = dynamic_cast<IPoolable*>(child.get())) {
      // Taking the child out first keeps the disposing removal below from destroying an object its
      // pool will hand out again. The index stays put because the next child slides into this
      // slot.
      removeChildAt(i);
      ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
    } else {
      ++i;
    }
  }
  clearAreaEntry();
  removeFromParent();
  removeChildren(0, -1, true);
  Sprite::dispose();
}
