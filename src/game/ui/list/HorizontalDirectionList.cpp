/*
 * Lays elements out in a column and moves their container under a fixed clip rectangle. The
 * Scroller reports drags, which move the container directly; on release its velocity is handed to
 * the timer's update(), which lets the glide fade while the rubber band keeps the content in its
 * space. Each of these moves is followed by a culling pass when the container is an
 * OccludingVerticalScroller. Touch and timer start only once the list reaches the stage.
 */
#include "ui/list/HorizontalDirectionList.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"
#include "ui/UIEventDispatcher.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"

HorizontalDirectionList::HorizontalDirectionList(double width, double height, std::string halign, double gap,
                                                 bool localPress)
    : HorizontalDirectionList(width, height, std::move(halign), gap, localPress,
                              std::make_shared<OccludingVerticalScroller>(UILayout::WINDOW_HEIGHT * 0.25)) {}

HorizontalDirectionList::HorizontalDirectionList(double width, double height, std::string align, double gap,
                                                 bool localPress,
                                                 std::shared_ptr<platform::DisplayObjectContainer> container)
    : _gap(gap),
      _align(std::move(align)),
      _elementContainer(std::move(container)),
      _listenForLocalPress(localPress),
      _maskWidth(MASK_FRACTION * width),
      _maskHeight(height) {
  // Null for other containers. Adding and removing go through this typed pointer where it is set,
  // so that the scroller's own versions run and keep its cells up to date.
  _occluder = std::dynamic_pointer_cast<OccludingVerticalScroller>(_elementContainer);
  init();
}

void HorizontalDirectionList::init() {
  _elementContainer->setPosition(0, 0);
  Sprite::addChild(_elementContainer);
  _rubberBand = std::make_unique<RubberBand>(_elementContainer.get(), platform::Rectangle{0, 0, 0, 0}, 0.4);
  _updateTimer = std::make_unique<STimer>(GLIDE_INTERVAL_MS, [this](const std::any&) { update(); });
  setClipRect(platform::Rectangle{0, 0, static_cast<float>(_maskWidth), static_cast<float>(_maskHeight)});
  _stageListener =
      addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) { onFirstStage(); });
}

HorizontalDirectionList::~HorizontalDirectionList() {
  if (_isDragging) UIEventDispatcher::Instance().dispatchEventWith(UIEventDispatcher::LIST_MOVEMENT_STOP);
}

// Waits for the stage because the parent isn't known in the constructor. By default drags are
// heard on the parent, so one that begins beside the list scrolls it too; localPress limits them
// to the list itself.
void HorizontalDirectionList::onFirstStage() {
  if (_reachedStage) return;
  _reachedStage = true;
  removeEventListener(_stageListener);
  platform::DisplayObject* target = _listenForLocalPress || !parent() ? static_cast<platform::DisplayObject*>(this)
                                                                      : static_cast<platform::DisplayObject*>(parent());
  _scroller = std::make_unique<Scroller>(
      target, [this] { onDragStarted(); }, [this](double dx, double dy) { onMoveContainer(dx, dy); },
      [this](platform::Point v) { onDragFinished(v); });
  _updateTimer->start();
  updateVisibleForced();
}

void HorizontalDirectionList::onDragStarted() {
  // A new touch stops a glide still running; otherwise update() would go on moving the content
  // under the finger.
  _rVelocity = {0, 0};
  _isDragging = true;
  UIEventDispatcher::Instance().dispatchEventWith(UIEventDispatcher::LIST_MOVEMENT_START);
}

void HorizontalDirectionList::onDragFinished(platform::Point v) {
  _rVelocity = v;
  _isDragging = false;
  UIEventDispatcher::Instance().dispatchEventWith(UIEventDispatcher::LIST_MOVEMENT_STOP);
}

void HorizontalDirectionList::onMoveContainer(double, double dy) {
  _elementContainer->setY(static_cast<float>(_elementContainer->y() + dy));
  clipInvisibleElements();
}

// An alignment other than "left" or "center" means right. In a list 485 wide, an element of 385
// sits at 0, 50 or 100.
double HorizontalDirectionList::getVForLayout(const platform::DisplayObject& element) const {
  const double W = width();
  if (_align == "left") return 0;
  if (_align == "center") return (W - element.width()) * 0.5;
  return W - element.width();
}

// Returns the column's length without a gap after the last element: two rows of 50 with a gap of 5
// lie at 0 and 55 and give 105.
double HorizontalDirectionList::layoutAllElements() {
  double y = 0, length = 0;
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    auto& e = _elements[i];
    if (i > 0) y += _gap;
    e->setPosition(static_cast<float>(getVForLayout(*e)), static_cast<float>(y));
    length = y + e->height();
    y = length;
  }
  return length;
}

void HorizontalDirectionList::addElement(const platform::DisplayObjectPtr& element) {
  _elements.push_back(element);
  // Layout must come before the child is added, since the scroller files it under cells by its
  // position and height at that moment.
  const double L = layoutAllElements();
  if (_occluder) _occluder->addChild(element);
  else _elementContainer->addChild(element);
  const double M = _maskHeight;
  auto& s = _rubberBand->space();
  // The space in which the content may rest. With a mask of 400 and content of 1000 it runs from
  // -600 to 1000, so y can go from -600 to 0. Content of 300 gets 0 to 300 and is held at the top.
  s.y = static_cast<float>(std::min(0.0, M - L));
  s.width = _elementContainer->width();
  s.height = static_cast<float>(std::max(L, 2 * L - M));
}

void HorizontalDirectionList::clear(bool dispose) {
  // The local vector keeps the elements alive while they are removed by bare pointer, and the list
  // already counts as empty meanwhile.
  auto elements = std::move(_elements);
  _elements.clear();
  for (auto& e : elements) {
    if (_occluder) _occluder->removeChild(e.get(), dispose);
    else _elementContainer->removeChild(e.get(), dispose);
  }
}

void HorizontalDirectionList::updateVisibleForced() {
  if (_occluder) _occluder->updateVisibleForced();
}

void HorizontalDirectionList::clipInvisibleElements() {
  if (_occluder) _occluder->updateVisible();
}

double HorizontalDirectionList::getContentPosition() const { return _elementContainer->y(); }

void HorizontalDirectionList::setContentPositionY(double y) {
  _elementContainer->setY(static_cast<float>(y));
  clipInvisibleElements();
}

void HorizontalDirectionList::setContentPositionX(double x) {
  auto* c = _elementContainer.get();
  // A slide still running would pull x towards its old target, so it is dropped first.
  platform::TweenManager::instance().removeTweens(c);
  platform::Tween tween(c, 0.3, platform::easing::easeOutCubic);
  tween.animate(tween_props::x(c, x));
  platform::TweenManager::instance().add(std::move(tween));
}

void HorizontalDirectionList::stopScrolling() {
  if (_scroller) _scroller->reset();
}

void HorizontalDirectionList::update() {
  // Velocity is in units per tick and loses a tenth each time: 10 moves the content by 9, then
  // 8.1, about 90 in all. It is zero during a drag, and the rubber band waits too, so it doesn't
  // pull against the finger.
  _rVelocity.x *= static_cast<float>(GLIDE_DECAY);
  _rVelocity.y *= static_cast<float>(GLIDE_DECAY);
  _elementContainer->setY(_elementContainer->y() + _rVelocity.y);
  if (!_isDragging) _rubberBand->update();
  clipInvisibleElements();
}

void HorizontalDirectionList::dispose() {
  if (isDisposed()) return;
  // A list disposed mid-drag still ends the drag, so no touch stays locked.
  if (_isDragging) {
    _isDragging = false;
    UIEventDispatcher::Instance().dispatchEventWith(UIEventDispatcher::LIST_MOVEMENT_STOP);
  }
  if (_updateTimer) _updateTimer->dispose();
  removeEventListener(_stageListener);
  // Tweens hold the container's bare pointer and must be gone before it is disposed.
  platform::TweenManager::instance().removeTweens(_elementContainer.get());
  // Elements are detached without being disposed; the list only gives up its references to them.
  if (_occluder) _occluder->removeChildren(0, -1, false);
  else _elementContainer->removeChildren(0, -1, false);
  _elementContainer->dispose();
  _elements.clear();
  if (_scroller) _scroller->dispose();
  _scroller.reset();
  if (_rubberBand) _rubberBand->dispose();
  Sprite::dispose();
}
