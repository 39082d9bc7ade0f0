#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/BodyHandle.h"
#include "core/utils/Vec2.h"
#include "model/physics/gadgets/ReplacingGadgetTrackModel.h"

class b2Body;

// A vertical loop in place of the segments it covers, built from four sine
// arcs in two halves. The entry half is solid from the start; the sensor at
// the top makes the exit half solid, the sensors on the way down make the
// entry half passable so the car leaves underneath its own way in.
class LoopingGadget : public ReplacingGadgetTrackModel {
 public:
  static constexpr double CHORD_THICKNESS = 6;  // metres, on the outside of the loop
  static constexpr double SENSOR_RADIUS = 1;    // metres
  // The loop's four arcs take 1.5, 0.75, 0.75 and 1.6 steps per metre of the
  // run's width, and each needs at least one step: a run narrower than 4/3 m
  // (a steep stretch) cannot hold a loop. The widest bound only keeps the
  // arcs' sizes sound; real loops span some 24 to 60 m.
  static constexpr double MIN_WIDTH = 4.0 / 3.0;  // metres
  static constexpr double MAX_WIDTH = 1000;       // metres

  LoopingGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom);

  // A run that cannot hold a loop (whyNotOn) is left alone, with a log line.
  void modifyTrack(const std::vector<CreatedTrackSegment*>& createdTrackSegments) override;
  std::optional<std::string> whyNotOn(const std::vector<CreatedTrackSegment*>& createdTrackSegments) const override;
  platform::DisplayObjectPtr getGadgetView() override;
  void dispose() override;

  const std::vector<BodyHandle>& bodysRight() const { return _bodysRight; }
  const std::vector<BodyHandle>& bodysLeft() const { return _bodysLeft; }
  const std::vector<BodyHandle>& enterLoopingSensors() const { return _enterLoopingSensors; }
  const std::vector<BodyHandle>& exitLoopingSensors() const { return _exitLoopingSensors; }

 private:
  struct Span {
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = std::numeric_limits<double>::max();
  };
  static Span spanOf(const std::vector<CreatedTrackSegment*>& batch);
  struct Arc {
    std::vector<Vec2> points;  // count + 1 points, origin first
    int count = 0;
  };
  static Arc makeArc(int count, double piOffset, double amplitudeMod, const Vec2& origin);
  void addChords(const Arc& arc, const std::string& type, std::vector<BodyHandle>& half,
                 std::vector<BodyHandle>& owner);
  b2Body* createBody(const Vec2& vertA, const Vec2& vertB, const std::string& trackSegmentType);
  b2Body* createLoopingSensor(const Vec2& position, std::vector<BodyHandle>& unhandledBodys, bool isEnter);
  std::vector<Vec2> initTrackMesh(CreatedTrackSegment& ctsAnchor, const std::vector<Vec2>& verts,
                                  const std::vector<Vec2>* nVertsBefore);
  void toggleBodyActivity(bool isActive, const std::vector<BodyHandle>& bodys);
  void onEnteredLooping();
  void onExitLooping();

  std::vector<BodyHandle> _bodysRight;
  std::vector<BodyHandle> _bodysLeft;
  std::vector<BodyHandle> _enterLoopingSensors;
  std::vector<BodyHandle> _exitLoopingSensors;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
