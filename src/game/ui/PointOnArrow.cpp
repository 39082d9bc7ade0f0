/*
 * Hangs a row of arrows on a target and turns it about its tip, so that one rotation decides from
 * which side it points. The side comes from where the target lies in the window, and is worked out
 * at construction and again whenever the target is added to the stage. The target is held as a raw
 * pointer and must outlive this object or its dispose call.
 */
#include "ui/PointOnArrow.h"

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"

PointOnArrow::PointOnArrow(platform::DisplayObjectContainer* target, int arrowAmount) : _target(target) {
  _row = std::make_shared<platform::Sprite>();
  const double size = UILayout::getButtonHeight();
  for (int i = 0; i < arrowAmount; ++i) {
    auto arrow = TextureProvider::Instance()->getImage(AtlasID::UI, "arrow_right");
    ScaleHelper::setWidthAndHeightFromMaxValues(*arrow, size, size);
    arrow->setPosition(static_cast<float>(i * arrow->width() * 0.5), 0);
    _row->addChild(arrow);
    auto bob = std::make_unique<SinusPositionAnimation>(arrow.get(), platform::Point{-30, 0}, 0.05 * i, 5);
    bob->start();
    _bobs.push_back(std::move(bob));
  }
  // The pivot goes to the right middle, where the arrows point, and is set once the row has its
  // full width.
  ScaleHelper::setPivotTo(*_row, 1, 0.5);
  _row->setTouchable(false);
  place();
  _target->addChild(_row);
  _listener = _target->addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) { place(); });
}

PointOnArrow::~PointOnArrow() { dispose(); }

void PointOnArrow::sideFor(double cx, double cy, double W, double H, std::string& h, std::string& v) {
  h = cx < 0.33 * W ? "right" : cx < 0.66 * W ? "center" : "left";
  v = cy < 0.1 * H ? "bottom" : cy < 0.9 * H ? "center" : "top";
  // A target in the middle both ways has no side facing the centre, so the row comes from below.
  // At cx 100 of 1000 and cy 500 of 1000 the words are "right" and "center".
  if (h == "center" && v == "center") v = "bottom";
}

double PointOnArrow::rotationFor(const std::string& h, const std::string& v) {
  // Unturned, the row lies left of its tip and points right; for "right" and "center" a turn of PI
  // puts it on the right, pointing left.
  if (h == "right") return v == "bottom" ? 1.25 * M_PI : v == "center" ? M_PI : 0.75 * M_PI;
  if (h == "center") return v == "top" ? 0.5 * M_PI : 1.5 * M_PI;
  return v == "bottom" ? 1.75 * M_PI : v == "center" ? 0 : 0.25 * M_PI;
}

void PointOnArrow::place() {
  platform::Point c = _target->localToGlobal({_target->pivotX(), _target->pivotY()});
  c.x += _target->width() / 2;
  c.y += _target->height() / 2;
  sideFor(c.x, c.y, UILayout::WINDOW_WIDTH, UILayout::WINDOW_HEIGHT, _h, _v);
  _row->setRotation(static_cast<float>(rotationFor(_h, _v)));
  _row->setPosition(_target->width() / 2, _target->height() / 2);
}

void PointOnArrow::dispose() {
  // A null target marks the work as done, so the destructor may follow an earlier dispose.
  if (!_target) return;
  _target->removeEventListener(_listener);
  // The animations were given raw arrow pointers, so they end before the row is released.
  for (auto& b : _bobs) b->dispose();
  _bobs.clear();
  _target->removeChild(_row.get(), true);
  _row.reset();
  _target = nullptr;
}
