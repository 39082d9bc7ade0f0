/*
 * Keeps a track's pictures in three layers that the camera moves as one. The constructor makes the
 * layers, callers then fill them, and orderLayers() settles the car and the finish line once both
 * are in place. Camera setters write to each layer, while the getters read the background alone,
 * so a value given to just one of the others would go unnoticed. update() then refreshes the
 * centre layer's occlusion, and dispose() takes the layers off the display.
 */
#include "view/racetrack/BasicRaceTrackView.h"

#include <algorithm>
#include <limits>

#include "controller/view/ICarView.h"
#include "core/particles/Emitter.h"
#include "core/utils/TrackData.h"
#include "model/CreatedTrackSegment.h"
#include "model/car/CarModel.h"
#include "trackprocessor/TrackConstruction.h"
#include "view/racetrack/FinishLineAni.h"
#include "view/racetrack/RaceDisplayObject.h"

// A positive cellWidth is taken as it is, anything else gives a quarter window: 1200 units wide
// makes cells of 300. The window size must be stored before initializeLayer() runs, as the centre
// layer is built from it.
BasicRaceTrackView::BasicRaceTrackView(const TrackData* trackData, double windowWidth, double windowHeight,
                                       double cellWidth)
    : _windowWidth(windowWidth), _windowHeight(windowHeight), _trackData(trackData) {
  initializeLayer(cellWidth > 0 ? cellWidth : windowWidth / 4);
}

// An owner may have called dispose() already; its flag turns this second call into nothing.
BasicRaceTrackView::~BasicRaceTrackView() { dispose(); }

// Only the centre layer gets the window size, as it alone hides what lies outside. Touch is
// switched off on all three layers.
void BasicRaceTrackView::initializeLayer(double cellWidth) {
  _backgroundNoOcc = std::make_shared<platform::Sprite>();
  _occludedCenter = std::make_shared<OccludingSidescroller>(cellWidth, _windowWidth, _windowHeight);
  _foregroundNoOcc = std::make_shared<SpritePoolChildSafe>();
  for (platform::DisplayObject* l : {static_cast<platform::DisplayObject*>(_backgroundNoOcc.get()),
                                     static_cast<platform::DisplayObject*>(_occludedCenter.get()),
                                     static_cast<platform::DisplayObject*>(_foregroundNoOcc.get())}) {
    l->setTouchable(false);
  }
}

void BasicRaceTrackView::addToBackgroundLayer(IRaceDisplayObject& object) {
  // A picture with no display object behind it yields null and is skipped, so a headless race can
  // make the same calls.
  if (auto d = RaceDisplayObject::displayOf(object)) addToBackgroundLayer(d);
}
void BasicRaceTrackView::addToForegroundLayer(IRaceDisplayObject& object) {
  if (auto d = RaceDisplayObject::displayOf(object)) addToForegroundLayer(d);
}
void BasicRaceTrackView::addToOccludingLayer(IRaceDisplayObject& object) {
  if (auto d = RaceDisplayObject::displayOf(object)) addToOccludingLayer(d);
}

void BasicRaceTrackView::addToBackgroundLayer(const platform::DisplayObjectPtr& object) {
  _backgroundNoOcc->addChild(object);
}
void BasicRaceTrackView::addToForegroundLayer(const platform::DisplayObjectPtr& object) {
  _foregroundNoOcc->addChild(object);
}
void BasicRaceTrackView::addToOccludingLayer(const platform::DisplayObjectPtr& object) {
  _occludedCenter->addChild(object);
  // Forced after the add, so that the refresh already counts the new child.
  _occludedCenter->updateVisibleForced();
}
void BasicRaceTrackView::removeFromForegroundLayer(const platform::DisplayObjectPtr& object) {
  _foregroundNoOcc->removeChild(object, false);
}

StagePoint BasicRaceTrackView::getCenterLocalToGlobal(StagePoint local) const {
  const platform::Point p = _occludedCenter->localToGlobal({static_cast<float>(local.x), static_cast<float>(local.y)});
  return {p.x, p.y};
}

StagePoint BasicRaceTrackView::getForegroundLocalToGlobal(StagePoint local) const {
  const platform::Point p = _foregroundNoOcc->localToGlobal({static_cast<float>(local.x), static_cast<float>(local.y)});
  return {p.x, p.y};
}

// The inverse of getForegroundLocalToGlobal(). The result holds for the camera's current position,
// pivot and scale; after a camera move it must be asked for again.
StagePoint BasicRaceTrackView::getForegroundGlobalToLocal(StagePoint global) const {
  const platform::Point p =
      _foregroundNoOcc->globalToLocal({static_cast<float>(global.x), static_cast<float>(global.y)});
  return {p.x, p.y};
}

// Measured in the foreground layer's own space, so the box compares directly with the positions of
// that layer's children, whatever the camera does.
platform::Rectangle BasicRaceTrackView::getForgroundBounds(const platform::DisplayObject& object) const {
  return object.getBounds(_foregroundNoOcc.get());
}

// The emitter gets a raw pointer while the layer stays owned by this view, so it must not draw
// there once the view is gone.
void BasicRaceTrackView::setEmitterStage(Emitter& emitter) { emitter.setParticleStage(_foregroundNoOcc.get()); }

// Only remembers the picture for orderLayers() and puts it in no layer. A null or headless car
// view fails the cast and leaves the former pointer in place.
void BasicRaceTrackView::setCar(CarModel& car) {
  if (auto* backed = dynamic_cast<IDisplayBacked*>(car.carView())) _carView = backed->displayObject();
}

void BasicRaceTrackView::initSegments(const std::vector<std::shared_ptr<CreatedTrackSegment>>& segments) {
  // Children go in directly and the layer is refreshed once at the end; addToOccludingLayer()
  // would force a refresh for each visual.
  for (const auto& v : TrackConstruction::collectVisuals(segments)) _occludedCenter->addChild(v);
  _occludedCenter->updateVisibleForced();
}

// Stands the picture on the first vertex of the last detail segment. Track coordinates times 30
// are layer units: a vertex at (100, 12) and a picture 90 high give x 3000 and y 360 - 90 = 270,
// so its lower edge meets the vertex at 360. Without track data, segments or vertices there is
// simply no finish line.
void BasicRaceTrackView::initFinishLine() {
  if (!_trackData || _trackData->detailSegmentCount() == 0) return;
  const auto& verts = _trackData->getDetailVertsForIndex(_trackData->detailSegmentCount() - 1);
  if (verts.empty() || !verts.front()) return;
  const Vec2 v = *verts.front();
  _finishLine = std::make_shared<FinishLineAni>();
  _finishLine->setX(static_cast<float>(v.x * 30));
  _finishLine->setY(static_cast<float>(v.y * 30 - _finishLine->height()));
  _occludedCenter->addChild(_finishLine);
}

// Each picture is added again to the parent it already has, so neither changes layer, and one not
// on display yet is left alone. The finish line comes after the car.
void BasicRaceTrackView::orderLayers() {
  if (_carView && _carView->parent()) _carView->parent()->addChild(_carView);
  if (_finishLine && _finishLine->parent()) _finishLine->parent()->addChild(_finishLine);
}

void BasicRaceTrackView::setCamX(double x) {
  for (platform::DisplayObject* l : {static_cast<platform::DisplayObject*>(_backgroundNoOcc.get()),
                                     static_cast<platform::DisplayObject*>(_occludedCenter.get()),
                                     static_cast<platform::DisplayObject*>(_foregroundNoOcc.get())})
    l->setX(static_cast<float>(x));
}
void BasicRaceTrackView::setCamY(double y) {
  _backgroundNoOcc->setY(static_cast<float>(y));
  _occludedCenter->setY(static_cast<float>(y));
  _foregroundNoOcc->setY(static_cast<float>(y));
}
void BasicRaceTrackView::setCamPivotX(double x) {
  _backgroundNoOcc->setPivotX(static_cast<float>(x));
  _occludedCenter->setPivotX(static_cast<float>(x));
  _foregroundNoOcc->setPivotX(static_cast<float>(x));
}
void BasicRaceTrackView::setCamPivotY(double y) {
  _backgroundNoOcc->setPivotY(static_cast<float>(y));
  _occludedCenter->setPivotY(static_cast<float>(y));
  _foregroundNoOcc->setPivotY(static_cast<float>(y));
}
// The scale is the same in x and y, which is why camScale() can read x alone. The centre layer
// needs it a second time for its occlusion; this overwrites what setParentScaleForOcclusion() set
// before.
void BasicRaceTrackView::setCamScale(double scale) {
  _backgroundNoOcc->setScale(static_cast<float>(scale));
  _occludedCenter->setScale(static_cast<float>(scale));
  _foregroundNoOcc->setScale(static_cast<float>(scale));
  _occludedCenter->setParentScaleForOcclusion(scale, scale);
}

void BasicRaceTrackView::update(double seconds) {
  _occludedCenter->updateVisible();
  if (_finishLine) _finishLine->update(seconds);
}

// Returns the smallest y among the centre layer's children: 120, -40 and 300 give -40. It looks at
// their positions, not their bounds, and an empty layer gives the largest double, which callers
// must expect.
double BasicRaceTrackView::getLowestViewY() const {
  double lowest = std::numeric_limits<double>::max();
  for (const auto& c : _occludedCenter->children()) lowest = std::min(lowest, static_cast<double>(c->y()));
  return lowest;
}

// Each layer is measured in its own space, which leaves out its scale, so the scale is multiplied
// in at the end: widths of 0, 4000 and 900 at scale 0.5 give 2000. The widest layer counts, not
// the union of the three.
double BasicRaceTrackView::width() const {
  double w = 0;
  for (const platform::DisplayObject* l : {static_cast<const platform::DisplayObject*>(_backgroundNoOcc.get()),
                                           static_cast<const platform::DisplayObject*>(_occludedCenter.get()),
                                           static_cast<const platform::DisplayObject*>(_foregroundNoOcc.get())})
    w = std::max(w, static_cast<double>(l->getBounds(l).width));
  return w * camScale();
}

// Works as width() does, with the tallest layer deciding.
double BasicRaceTrackView::height() const {
  double h = 0;
  for (const platform::DisplayObject* l : {static_cast<const platform::DisplayObject*>(_backgroundNoOcc.get()),
                                           static_cast<const platform::DisplayObject*>(_occludedCenter.get()),
                                           static_cast<const platform::DisplayObject*>(_foregroundNoOcc.get())})
    h = std::max(h, static_cast<double>(l->getBounds(l).height));
  return h * camScale();
}

void BasicRaceTrackView::toggleVisible(bool visible) {
  _backgroundNoOcc->setVisible(visible);
  _occludedCenter->setVisible(visible);
  _foregroundNoOcc->setVisible(visible);
}

// The layer pointers stay set, so the getters still return objects afterwards. The car's picture
// and the track data are only let go, as they belong to others, while the finish line is this
// view's own and is disposed here.
void BasicRaceTrackView::dispose() {
  if (_disposed) return;
  _disposed = true;
  _backgroundNoOcc->removeFromParent();
  _backgroundNoOcc->dispose();
  _foregroundNoOcc->removeFromParent();
  _foregroundNoOcc->dispose();
  _carView.reset();
  _trackData = nullptr;
  _occludedCenter->removeFromParent();
  _occludedCenter->dispose();
  if (_finishLine) _finishLine->dispose();
  _finishLine.reset();
}
