#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"

// Decides what the stage shows for the game layer. This pass-through
// renderer shows the layer itself; subclasses draw it into textures once
// per frame on the display's render event, right before the stage is drawn.
// The target is made untouchable and is never disposed by a renderer.
class BaseRenderer {
 public:
  explicit BaseRenderer(platform::DisplayObjectPtr target);
  virtual ~BaseRenderer();
  BaseRenderer(const BaseRenderer&) = delete;
  BaseRenderer& operator=(const BaseRenderer&) = delete;

  // What the stage shows for the target.
  virtual platform::DisplayObjectPtr renderTarget() const { return _target; }
  virtual void dispose();
  bool isDisposed() const { return _disposed; }
  const platform::DisplayObjectPtr& target() const { return _target; }

  // The dispatcher of the render event (the display root's stage). Set once
  // at start-up; renderers made before it do not render.
  static void setRenderEventSource(platform::EventDispatcher* source);
  static platform::EventDispatcher* renderEventSource();
  // How many renderers listen to the render event now.
  static int subscribedCount() { return _subscribed; }

 protected:
  virtual void render() {}

  platform::DisplayObjectPtr _target;

 private:
  void unsubscribe();

  static inline platform::EventDispatcher* _source = nullptr;
  static inline int _subscribed = 0;
  platform::EventDispatcher* _listeningOn = nullptr;
  platform::ListenerId _listener = 0;
  bool _disposed = false;
};
