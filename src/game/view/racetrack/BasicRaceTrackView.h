#pragma once
#include <memory>
#include <vector>

#include "camera/ICamLayerContent.h"
#include "controller/view/IRaceTrackView.h"
#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/utils/OccludingSidescroller.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "ui/SpritePoolChildSafe.h"

class CarModel;
class CreatedTrackSegment;
class Emitter;
class FinishLineAni;
class TrackData;

// The display of one built track: a plain background layer (the cars, the
// trail, the ghosts), an occluded centre layer whose W / 4 cells show only
// near the window (the segments' visuals, meshes first, and the finish
// line), and a foreground layer (particles, drone, replay labels). The three
// always share position, pivot and scale.
class BasicRaceTrackView : public IRaceTrackView, public ICamLayerContent, public IUpdateable, public IDisposable {
 public:
  // cellWidth: the centre layer's cell width in layer units (0: a quarter window).
  BasicRaceTrackView(const TrackData* trackData, double windowWidth, double windowHeight, double cellWidth = 0);
  ~BasicRaceTrackView() override;

  // IRaceTrackView
  void addToBackgroundLayer(IRaceDisplayObject& object) override;
  void addToForegroundLayer(IRaceDisplayObject& object) override;
  void addToOccludingLayer(IRaceDisplayObject& object) override;
  StagePoint getForegroundLocalToGlobal(StagePoint local) const override;
  void orderLayers() override;
  void createBuildupAnimation() override {}
  void createFinishedAnimation() override {}

  // The same for display objects the presentation makes itself.
  void addToBackgroundLayer(const platform::DisplayObjectPtr& object);
  void addToForegroundLayer(const platform::DisplayObjectPtr& object);
  void addToOccludingLayer(const platform::DisplayObjectPtr& object);
  void removeFromForegroundLayer(const platform::DisplayObjectPtr& object);
  StagePoint getCenterLocalToGlobal(StagePoint local) const;
  // A stage point in the foreground layer's coordinates.
  StagePoint getForegroundGlobalToLocal(StagePoint global) const;
  platform::Rectangle getForgroundBounds(const platform::DisplayObject& object) const;
  void setEmitterStage(Emitter& emitter);
  void setCar(CarModel& car);
  void initSegments(const std::vector<std::shared_ptr<CreatedTrackSegment>>& segments);
  void initFinishLine();
  platform::DisplayObject* getTouchableContainer() const { return _occludedCenter.get(); }

  // ICamLayerContent: every assignment goes to all three layers.
  double camX() const override { return _backgroundNoOcc->x(); }
  void setCamX(double x) override;
  double camY() const override { return _backgroundNoOcc->y(); }
  void setCamY(double y) override;
  double camPivotX() const override { return _backgroundNoOcc->pivotX(); }
  void setCamPivotX(double x) override;
  double camPivotY() const override { return _backgroundNoOcc->pivotY(); }
  void setCamPivotY(double y) override;
  void setCamScale(double scale) override;
  double camScale() const { return _backgroundNoOcc->scaleX(); }
  void setParentScaleForOcclusion(double sx, double sy) { _occludedCenter->setParentScaleForOcclusion(sx, sy); }

  void update(double seconds) override;
  double getLowestViewY() const;
  double width() const;
  double height() const;
  void toggleVisible(bool visible);

  const std::shared_ptr<platform::Sprite>& backgroundNoOcc() const { return _backgroundNoOcc; }
  const std::shared_ptr<OccludingSidescroller>& occludedCenter() const { return _occludedCenter; }
  const std::shared_ptr<SpritePoolChildSafe>& foregroundNoOcc() const { return _foregroundNoOcc; }
  const TrackData* trackData() const { return _trackData; }
  void setTrackData(const TrackData* d) { _trackData = d; }
  FinishLineAni* finishLine() const { return _finishLine.get(); }
  const platform::DisplayObjectPtr& carView() const { return _carView; }
  void dispose() override;

 private:
  void initializeLayer(double cellWidth);
  double _windowWidth, _windowHeight;
  const TrackData* _trackData;
  std::shared_ptr<platform::Sprite> _backgroundNoOcc;
  std::shared_ptr<OccludingSidescroller> _occludedCenter;
  std::shared_ptr<SpritePoolChildSafe> _foregroundNoOcc;
  platform::DisplayObjectPtr _carView;
  std::shared_ptr<FinishLineAni> _finishLine;
  bool _disposed = false;
};
