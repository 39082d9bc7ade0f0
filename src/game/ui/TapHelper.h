#pragma once
#include "core/IDisposable.h"
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

// The tap detector under buttons and other tappable widgets. A tap is
// cancelled once the finger moves more than 20 stage units from where it
// went down; it completes wherever the finger is lifted otherwise. The
// outside handler runs for a touch that ends anywhere but on the target.
class TapHelper : public IDisposable {
 public:
  using Handler = std::function<void()>;
  static constexpr double CANCEL_DISTANCE = 20;  // stage units

  TapHelper(platform::DisplayObject* target, Handler onBeginTouch, Handler onEndTouch, Handler onCancelTouch = {});
  ~TapHelper() override;
  TapHelper(const TapHelper&) = delete;
  TapHelper& operator=(const TapHelper&) = delete;

  void setOnAnythingButMe(Handler handler) { _outside = std::move(handler); }
  void dispose() override;
  bool down() const { return _down; }

 private:
  void onTargetTouch(platform::Event& e);
  void onStageTouch(platform::Event& e);
  void attachStage();
  platform::DisplayObject* _target;
  Handler _began, _ended, _cancel, _outside;
  platform::Point _start;
  bool _down = false, _cancelled = false;
  platform::ListenerId _touchListener = 0, _addedListener = 0, _stageListener = 0;
  std::weak_ptr<platform::DisplayObject> _stage;
};
