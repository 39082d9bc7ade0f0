#pragma once
#include "core/IDisposable.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "core/utils/STimer.h"
#include "ui/list/OccludingVerticalScroller.h"
#include "ui/list/RubberBand.h"
#include "ui/list/Scroller.h"

// A masked column of elements that scrolls vertically: dragged by a finger,
// gliding after release, springing back past either end, showing only the
// rows near the screen. (The name tells how the elements are aligned, not
// how the list scrolls.)
class HorizontalDirectionList : public platform::Sprite, public IDisposable {
 public:
  static constexpr double GLIDE_INTERVAL_MS = 16;
  static constexpr double GLIDE_DECAY = 0.9;
  static constexpr double MASK_FRACTION = 0.97;

  HorizontalDirectionList(double width, double height, std::string halign, double gap = 5, bool localPress = false);
  ~HorizontalDirectionList() override;

  virtual void updateVisibleForced();
  virtual void addElement(const platform::DisplayObjectPtr& element);
  virtual void clear(bool dispose);
  virtual double getContentPosition() const;
  virtual void setContentPositionX(double x);
  virtual void setContentPositionY(double y);
  virtual void stopScrolling();
  // The glide tick (the 16 ms timer calls it).
  virtual void update();

  float width() const override { return static_cast<float>(_maskWidth); }
  float height() const override { return static_cast<float>(_maskHeight); }
  virtual double contentWidth() const { return _elementContainer->width(); }
  virtual double contentHeight() const { return _elementContainer->height(); }
  const std::vector<platform::DisplayObjectPtr>& elements() const { return _elements; }
  void dispose() override;

  const std::shared_ptr<platform::DisplayObjectContainer>& elementContainer() const { return _elementContainer; }
  RubberBand& rubberBand() { return *_rubberBand; }
  platform::Point velocity() const { return _rVelocity; }
  bool isDragging() const { return _isDragging; }

 protected:
  // For lists with another content container.
  HorizontalDirectionList(double width, double height, std::string align, double gap, bool localPress,
                          std::shared_ptr<platform::DisplayObjectContainer> container);
  virtual void onMoveContainer(double dx, double dy);
  virtual double getVForLayout(const platform::DisplayObject& element) const;
  virtual double layoutAllElements();
  virtual void clipInvisibleElements();
  void onDragStarted();
  void onDragFinished(platform::Point v);

  double _gap;
  std::string _align;
  std::vector<platform::DisplayObjectPtr> _elements;
  std::shared_ptr<platform::DisplayObjectContainer> _elementContainer;
  std::shared_ptr<OccludingVerticalScroller> _occluder;  // none on a row list
  std::unique_ptr<Scroller> _scroller;
  std::unique_ptr<RubberBand> _rubberBand;
  platform::Point _rVelocity{0, 0};
  bool _isDragging = false;
  std::unique_ptr<STimer> _updateTimer;
  bool _listenForLocalPress;
  double _maskWidth, _maskHeight;

 private:
  void init();
  void onFirstStage();
  platform::ListenerId _stageListener = 0;
  bool _reachedStage = false;
};
