/*
 * Keeps one editor screen in a static shared pointer, together with a segment index that starts at
 * 0 unless the constructor sets it. The track model and a callback taking a segment index come in
 * from the creator, so the screen can ask for a segment to be centred without knowing the picture
 * itself. Its controls are held as shared pointers, which are null until they are made.
 */
#pragma once
#include <functional>
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"

// Names suffice here because the header holds these types only through shared_ptr; code that calls
// into them has to include their own headers.
class SwitchingTrackpartPanel;
class TrackModel;
class TrackPartList;
class UpgradeTrackButton;

// The editor screen over the editor's track picture: arrows from segment to
// segment, the current segment's part panel and the extend button.
class EditTrackUI : public KPanel {
 public:
  static constexpr const char* LEFT_ID = "edittrack.left";
  static constexpr const char* RIGHT_ID = "edittrack.right";

  using CenterCallback = std::function<void(int segmentIndex)>;
  static void create(std::shared_ptr<TrackModel> track, CenterCallback centerOnSegment, int currentIndex);
  static void close();
  // Null while no screen exists. The static keeps the ownership, so a kept raw pointer does not
  // keep the screen alive.
  static EditTrackUI* instance() { return _instance.get(); }

  EditTrackUI(std::shared_ptr<TrackModel> track, CenterCallback centerOnSegment, int currentIndex);
  void dispose() override;

  void stepLeft();
  void stepRight();
  int index() const { return _index; }
  int segmentCount() const;
  const KButtonPtr& leftArrow() const { return _left; }
  const KButtonPtr& rightArrow() const { return _right; }
  const std::shared_ptr<SwitchingTrackpartPanel>& partPanel() const { return _panel; }
  const std::shared_ptr<UpgradeTrackButton>& extendButton() const { return _extend; }
  const std::shared_ptr<TrackPartList>& partList() const { return _list; }
  void openPartList(const std::string& partId, int segmentIndex);

 private:
  std::string partIdAt(int index) const;
  void updateArrows();
  void showControls(bool shown);
  void askToExtend();

  static inline std::shared_ptr<EditTrackUI> _instance;
  std::shared_ptr<TrackModel> _track;
  CenterCallback _center;
  int _index = 0;
  KButtonPtr _left, _right;
  std::shared_ptr<SwitchingTrackpartPanel> _panel;
  std::shared_ptr<UpgradeTrackButton> _extend;
  std::shared_ptr<TrackPartList> _list;
};
