/*
 * Moves the main layers so that the followed object nears its screen target, and passes the
 * object's movement on to the background layers. Each step applies the shake offset drawn by the
 * step before, then draws the next and weakens it. The first main layer leads: its position is
 * computed and the others copy it. Layers, follow object and debug layer are borrowed pointers
 * that must stay valid until dispose.
 */
#include "camera/CameraView.h"

#include <algorithm>
#include <memory>
#include <random>

#include "camera/ICamLayerContent.h"
#include "core/GlobalEventDispatcher.h"
#include "platform/display/DisplayObject.h"

namespace {
// Event data may hold a double, float or int; ok tells a real 0 from data of another type.
double numberOf(const std::any& a, bool& ok) {
  ok = true;
  if (const auto* d = std::any_cast<double>(&a)) return *d;
  if (const auto* f = std::any_cast<float>(&a)) return *f;
  if (const auto* i = std::any_cast<int>(&a)) return *i;
  ok = false;
  return 0.0;
}
}  // namespace

CameraView::CameraView(double targetX, double targetY, double followSmoothing, std::function<double()> random)
    : _followSmoothing(std::clamp(followSmoothing, 0.0, 1.0)),
      _globalTarget{targetX, targetY},
      _random(std::move(random)) {
  // A sequence of its own that starts the same for every camera: the
  // process-wide one advances with whatever else draws from it (the replays
  // behind the menus draw on every frame), and what the camera shows decides
  // when some track bodies wake, so a race must meet the same shake each time
  // it is driven the same way.
  if (!_random)
    _random = [engine = std::make_shared<std::minstd_rand>(1)] {
      return std::uniform_real_distribution<double>(0.0, 1.0)(*engine);
    };
  // A new shake replaces the current strength and does not add to it; data that is no number
  // leaves it unchanged.
  _shakeListener = GlobalEventDispatcher::Instance().addEventListener(CAM_SHAKE, this, [this](platform::Event& e) {
    bool ok = false;
    const double s = numberOf(e.data, ok);
    if (ok) _shakeStrength = s;
  });
}

CameraView::~CameraView() { dispose(); }

void CameraView::update(double) { step(_followSmoothing); }

// Here s is the share of the remaining distance covered: 0 follows nothing, 1 jumps all the way.
void CameraView::step(double s) {
  if (_followMe && !_mainLayers.empty()) {
    const StagePoint p = _followMe->globalPosition();
    const double dx = _globalTarget.x - p.x, dy = _globalTarget.y - p.y;
    ICamLayerContent* first = _mainLayers.front().layer;
    // With the target at 400, the object at 300 and s 0.1, camX grows by 10 plus the shake. The
    // shake is not scaled by s, so a jump carries it too.
    first->setCamX(first->camX() + dx * s + _shakeOffset.x);
    first->setCamY(first->camY() + dy * s + _shakeOffset.y);
    for (std::size_t i = 1; i < _mainLayers.size(); ++i) {
      _mainLayers[i].layer->setCamX(first->camX());
      _mainLayers[i].layer->setCamY(first->camY());
    }
    if (_debugLayer) {
      // The debug layer gets no pivot of its own, so the pivot, scaled, is taken off its position.
      _debugLayer->setX(static_cast<float>(first->camX() - first->camPivotX() * _debugLayer->scaleX()));
      _debugLayer->setY(static_cast<float>(first->camY() - first->camPivotY() * _debugLayer->scaleY()));
    }
    const double fx = _followMe->x(), fy = _followMe->y();
    for (CameraLayer& bg : _bgLayers) {
      // Background layers take an assignment as a scroll increment, so this is the movement since
      // the last step and not a position.
      bg.layer->setCamX((fx - _prevFollowX) * bg.xMovement * s);
      bg.layer->setCamY((fy - _prevFollowY) * bg.yMovement * s);
    }
    _prevFollowX = fx;
    _prevFollowY = fy;
  }
  // Centred on zero: strength 10 gives offsets from -5 up to just under 5, and the next step draws
  // with 9.5. This runs without a follow object too, so a shake fades and the random sequence
  // advances on every step.
  _shakeOffset.x = _shakeStrength * _random() - _shakeStrength / 2;
  _shakeOffset.y = _shakeStrength * _random() - _shakeStrength / 2;
  _shakeStrength *= 0.95;
}

void CameraView::setPivotAndAdjustPosition(double px, double py) {
  for (CameraLayer& l : _mainLayers) {
    // Position and pivot shift by the same amount, so their difference holds: pivot 100 to 150
    // moves camX from 20 to 70, which is -80 both times.
    const double dx = px - l.layer->camPivotX(), dy = py - l.layer->camPivotY();
    l.layer->setCamPivotX(px);
    l.layer->setCamPivotY(py);
    l.layer->setCamX(l.layer->camX() + dx);
    l.layer->setCamY(l.layer->camY() + dy);
  }
}

void CameraView::setScale(double value) {
  _scale = value;
  for (CameraLayer& l : _mainLayers) l.layer->setCamScale(value);
  if (_debugLayer) _debugLayer->setScale(static_cast<float>(value));
}

void CameraView::dispose() {
  // The destructor calls this again after an explicit dispose.
  if (_disposed) return;
  _disposed = true;
  GlobalEventDispatcher::Instance().removeEventListener(CAM_SHAKE, this);
  _mainLayers.clear();
  _bgLayers.clear();
  _debugLayer = nullptr;
  _followMe = nullptr;
}
