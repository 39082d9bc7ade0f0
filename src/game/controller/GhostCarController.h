#pragma once
#include <memory>
#include <vector>

#include "nlohmann/json.hpp"
#include "platform/display/Rectangle.h"

class CarModel;
class GhostCarPlayer;
class GhostCarRecorder;
class GhostCarStepList;
class IPlayernameLabel;
class IRaceTrackView;
class IRaceViewFactory;
class TrackModel;

// What the ghosts' labels need of the screen: the logical window and the
// height of the player HUD's top bar, below which the labels stay.
struct GhostLabelScreen {
  double windowWidth = 960.0;   // stage units
  double windowHeight = 640.0;  // stage units
  double hudHeight = 0.0;       // stage units
};

// The race's ghost work: records the player's run and plays every playable
// stored ghost of the track with a name label, fading each by its distance
// from the player's car and keeping each label on the screen.
class GhostCarController {
 public:
  static constexpr double GHOST_RECORD_INTERVAL = 0.25;  // s
  static constexpr double PRE_STEP = 0.1;                // s, puts ghosts on the track at once
  static constexpr float LABEL_GAP = 2;                  // stage units between two labels kept apart

  // marketingMode: the labels show no names (pictures for the stores).
  GhostCarController(CarModel& carModel, TrackModel& trackModel, IRaceTrackView* trackView, IRaceViewFactory& views,
                     GhostLabelScreen screen = {}, bool marketingMode = false);
  ~GhostCarController();

  void startRecording();
  void updateRecording(double timedelta);
  void updateGhostCars(double timedelta);
  void recordForced();
  void stopRecording();
  // An independent copy of the recording, as the finish sends it.
  std::unique_ptr<GhostCarStepList> getRecordedCar() const;
  nlohmann::json getRecordAsObject() const;
  void dispose();

  const std::vector<std::unique_ptr<GhostCarPlayer>>& players() const { return _players; }
  const std::vector<std::shared_ptr<IPlayernameLabel>>& labels() const { return _labels; }
  GhostCarRecorder* recorder() const { return _recorder.get(); }
  // Stage rectangle the labels are kept in: from 0.1 W and twice the HUD's
  // height to the window's right and bottom edges.
  const platform::Rectangle& labelRectangle() const { return _labelRectangle; }

 private:
  CarModel* _car;
  std::unique_ptr<GhostCarRecorder> _recorder;
  std::vector<std::unique_ptr<GhostCarPlayer>> _players;
  std::vector<std::shared_ptr<IPlayernameLabel>> _labels;
  // Moves labels that would cover one already placed (two ghosts held at
  // the same edge of the screen) below it, or above it at the bottom edge.
  void keepLabelsApart();

  double _windowWidth;
  platform::Rectangle _labelRectangle;
};
