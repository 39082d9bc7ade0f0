#pragma once
#include <memory>

#include "controller/view/IRaceBodyView.h"
#include "platform/display/DisplayObject.h"

// A race picture that has a display object behind it.
class IDisplayBacked {
 public:
  virtual ~IDisplayBacked() = default;
  virtual platform::DisplayObjectPtr displayObject() const = 0;
};

// A race picture on the display list: the simulation moves, turns and fades
// it through the race interfaces; the track view finds the display object
// behind it to put it into one of its layers.
class RaceDisplayObject : public IRaceBodyView, public IDisplayBacked {
 public:
  explicit RaceDisplayObject(platform::DisplayObjectPtr object) : _object(std::move(object)) {}

  // The display object behind a race picture, or null for a headless one.
  static platform::DisplayObjectPtr displayOf(IRaceDisplayObject& object);

  void setPosition(double x, double y) override;
  double x() const override { return _object->x(); }
  double y() const override { return _object->y(); }
  void setRotation(double radians) override { _object->setRotation(static_cast<float>(radians)); }
  double rotation() const override { return _object->rotation(); }
  void setAlpha(double alpha) override { _object->setAlpha(static_cast<float>(alpha)); }
  double alpha() const override { return _object->alpha(); }
  void setVisible(bool visible) override { _object->setVisible(visible); }
  bool visible() const override { return _object->visible(); }
  StagePoint globalPosition() const override;
  void fadeOutAndHide(double seconds) override;

  void setPose(double xPx, double yPx, double rotationRad) override;
  // Takes the picture off its parent; pooled pictures go back to their pool.
  void releaseView() override;

  const platform::DisplayObjectPtr& object() const { return _object; }
  platform::DisplayObjectPtr displayObject() const override { return _object; }

 private:
  platform::DisplayObjectPtr _object;
};
