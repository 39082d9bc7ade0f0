#pragma once
#include <functional>
#include <memory>

#include "model/physics/IBodyDisplayObject.h"
#include "platform/display/DisplayObject.h"

// A display-list object as the view of a body: the pose sets its x, y and
// rotation; the release takes it off its parent and hands a pooled object
// back to its pool, or takes an animated clip off its clock and disposes it.
class DisplayObjectBodyView : public IBodyDisplayObject {
 public:
  // Returns true when the object is pooled and went back to its pool; the
  // game's assembly fills it with the object pools' return.
  static inline std::function<bool(const platform::DisplayObjectPtr&)> returnToPool;

  explicit DisplayObjectBodyView(platform::DisplayObjectPtr object) : _object(std::move(object)) {}

  void setPose(double xPx, double yPx, double rotationRad) override;
  void releaseView() override;
  const platform::DisplayObjectPtr& object() const { return _object; }

 private:
  platform::DisplayObjectPtr _object;
};
