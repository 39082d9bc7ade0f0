#pragma once
#include "core/IDisposable.h"
#include <any>
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

// Touch callbacks on any display object: at most one per touch event, in the
// order began, ended, moved, each handed the data value (empty when none).
// While a list is dragged the object takes no touches; after the drag it
// gets back the touchability it had before.
class ButtonHelper : public IDisposable {
 public:
  using Callback = std::function<void(const std::any& data)>;

  explicit ButtonHelper(platform::DisplayObject* target);
  ~ButtonHelper() override;
  ButtonHelper(const ButtonHelper&) = delete;
  ButtonHelper& operator=(const ButtonHelper&) = delete;

  void setStartTouchCallback(Callback cb) { _start = std::move(cb); }
  void setEndTouchCallback(Callback cb) { _end = std::move(cb); }
  void setMoveCallback(Callback cb) { _move = std::move(cb); }
  const std::any& data() const { return _data; }
  void setData(std::any d) { _data = std::move(d); }
  platform::Point globalMouse() const { return _last; }
  platform::Point localMouse() const;
  void dispose() override;

 private:
  void onTouch(platform::Event& e);
  platform::DisplayObject* _target;
  Callback _start, _end, _move;
  std::any _data;
  platform::Point _last;
  platform::ListenerId _touchListener = 0, _startListener = 0, _stopListener = 0;
  bool _locked = false;
  bool _touchableBeforeLock = true;
};
