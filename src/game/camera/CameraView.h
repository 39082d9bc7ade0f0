#pragma once
#include <functional>
#include <vector>

#include "camera/CameraLayer.h"
#include "controller/view/ICamFollow.h"
#include "core/IDisposable.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class DisplayObject;
}

// Brings the followed object's stage position toward a screen target by a
// fixed fraction per step, scrolls the background layers by the followed
// object's own movement times their factors (parallax), and adds a decaying
// random shake on "ks_camshake". Stepped by its cinema.
class CameraView : public IDisposable {
 public:
  static constexpr const char* CAM_SHAKE = "ks_camshake";

  // random: uniform in [0, 1) (the shake); defaults to the C library's.
  CameraView(double targetX, double targetY, double followSmoothing, std::function<double()> random = {});
  ~CameraView() override;

  void setFollowObject(ICamFollow* follow) { _followMe = follow; }
  ICamFollow* followMe() const { return _followMe; }
  void addMainLayer(const CameraLayer& layer) { _mainLayers.push_back(layer); }
  void addBGLayer(const CameraLayer& layer) { _bgLayers.push_back(layer); }

  void update(double seconds);
  void jumpToFollowObjectImmediately() { step(1.0); }
  void setPivotAndAdjustPosition(double pivotX, double pivotY);

  double scale() const { return _scale; }
  void setScale(double value);
  StagePoint& globalTarget() { return _globalTarget; }
  double followSmoothing() const { return _followSmoothing; }
  void setFollowSmoothing(double s) { _followSmoothing = s; }
  void setDebugLayer(platform::DisplayObject* layer) { _debugLayer = layer; }
  void setShakeStrength(double s) { _shakeStrength = s; }
  double shakeStrength() const { return _shakeStrength; }
  const StagePoint& shakeOffset() const { return _shakeOffset; }
  void dispose() override;

 private:
  void step(double smoothing);

  std::vector<CameraLayer> _mainLayers;
  std::vector<CameraLayer> _bgLayers;
  ICamFollow* _followMe = nullptr;
  double _prevFollowX = 0.0, _prevFollowY = 0.0;
  double _followSmoothing;
  double _shakeStrength = 0.0;
  StagePoint _shakeOffset;
  StagePoint _globalTarget;
  platform::DisplayObject* _debugLayer = nullptr;
  double _scale = 1.0;
  std::function<double()> _random;
  platform::ListenerId _shakeListener = 0;
  bool _disposed = false;
};
