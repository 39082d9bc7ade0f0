#pragma once
#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
class Painter;
class FragmentFilter;

// The base of everything on the display list.
//
// Ownership: display objects live in std::shared_ptr (create them with
// std::make_shared). A container owns its children through shared_ptr; the
// parent link is a plain pointer that the container clears on removal. Code
// that keeps an object around holds its own shared_ptr; removing it from its
// parent then does not destroy it. Dispatch holds a reference to every object
// it calls, so a listener may remove or dispose objects (its own target too).
//
// dispose() releases listeners, the filter and GPU resources owned by the
// object (and disposes children of a container); it does not remove the
// object from its parent (removeFromParent(true) does both).
//
// Transform order: translate by -pivot, scale, rotate (radians, clockwise as
// y grows downwards), translate by x/y.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // Position in the parent (points). Overridable so subclasses may snap what
  // is drawn while reporting the exact value: the transform uses what the
  // base setters stored.
  virtual float x() const { return _x; }
  virtual void setX(float v);
  virtual float y() const { return _y; }
  virtual void setY(float v);
  void setPosition(float px, float py) {
    setX(px);
    setY(py);
  }
  float pivotX() const { return _pivotX; }
  void setPivotX(float v);
  float pivotY() const { return _pivotY; }
  void setPivotY(float v);
  float scaleX() const { return _scaleX; }
  void setScaleX(float v);
  float scaleY() const { return _scaleY; }
  void setScaleY(float v);
  void setScale(float v) {
    setScaleX(v);
    setScaleY(v);
  }
  float rotation() const { return _rotation; }  // radians
  void setRotation(float radians);
  float alpha() const { return _alpha; }
  void setAlpha(float v);  // clamped to 0..1
  virtual bool visible() const { return _visible; }
  virtual void setVisible(bool v) { _visible = v; }
  bool touchable() const { return _touchable; }
  void setTouchable(bool v) { _touchable = v; }
  BlendMode blendMode() const { return _blendMode; }
  void setBlendMode(BlendMode m) { _blendMode = m; }
  const std::string& name() const { return _name; }
  void setName(std::string n) { _name = std::move(n); }

  // Bounds in the parent after scale and rotation. Setting them changes the
  // scale (keeping a mirror's sign).
  virtual float width() const;
  virtual void setWidth(float v);
  virtual float height() const;
  virtual void setHeight(float v);

  // Bounds in targetSpace (nullptr = the root's space, i.e. the stage).
  // Hidden children count.
  virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
  // Bounds in the object's own space (before its transform).
  virtual Rectangle localBounds() const { return {}; }

  Matrix transformationMatrix() const;  // own space -> parent space
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;
  // Maps a point of this object's space into targetSpace (nullptr = root).
  Point transformPointTo(const DisplayObject* targetSpace, Point p) const;

  DisplayObjectContainer* parent() const { return _parent; }
  DisplayObject* root() const;
  Stage* stage() const;                                 // nullptr when not on a stage
  bool isAncestorOf(const DisplayObject* other) const;  // true for itself too
  void removeFromParent(bool dispose = false);

  // The topmost object under a point of this object's space that may
  // receive touches, or nullptr. Hidden or untouchable objects are skipped.
  virtual DisplayObject* hitTest(Point local);

  const std::shared_ptr<FragmentFilter>& filter() const { return _filter; }
  void setFilter(std::shared_ptr<FragmentFilter> f) { _filter = std::move(f); }

  // Bubbling events go up the parent chain as it was when the dispatch
  // began, so a listener that removes its object does not cut it short.
  bool dispatchEvent(Event& event) override;

  virtual void dispose();
  bool isDisposed() const { return _disposed; }

  // Draws the object itself in its own space (the painter holds the
  // transform, alpha and blend mode).
  virtual void render(Painter& painter);

  // Point mapping between this object's space and its parent's; 3-D
  // containers override them to add their projection.
  virtual Point localToParent(Point p) const { return transformationMatrix().transform(p); }
  virtual Point parentToLocal(Point p) const;
  virtual bool projects() const { return false; }

 protected:
  EventDispatcher* bubbleParent() const override;
  void markTransformDirty() { _matrixDirty = true; }
  // Bounds of a local rectangle in targetSpace, through any projection.
  Rectangle boundsOfLocalRect(const Rectangle& r, const DisplayObject* targetSpace) const;

 private:
  friend class DisplayObjectContainer;
  float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
  float _alpha = 1;
  bool _visible = true;
  bool _touchable = true;
  bool _disposed = false;
  BlendMode _blendMode = BlendMode::Auto;
  std::string _name;
  DisplayObjectContainer* _parent = nullptr;
  std::shared_ptr<FragmentFilter> _filter;
  mutable Matrix _matrix;
  mutable bool _matrixDirty = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
