#pragma once
#include <functional>
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"

class KLabeledIcon;
class TrackModel;

// The own track's status beside its replay: level, best time, the bank
// growing live, the income per hour (green while boosted) and the boost's
// time left; buttons to race it, edit it and collect the bank.
class TrackStatusView : public KPanel {
 public:
  static constexpr const char* TEST_ID = "testtrack";
  static constexpr const char* EDIT_ID = "edittrack";
  static constexpr const char* COLLECT_ID = "collecttrack";
  static constexpr double WIDTH = 0.26;      // of the window width
  static constexpr double ROW_WIDTH = 0.85;  // of the panel width
  static constexpr double ROW_HEIGHT = 0.1;  // of the panel height
  static constexpr double HEADLINE_HEIGHT = 0.13;
  static constexpr double BADGE_RATIO = 0.85;
  static constexpr double BLINK_RATIO = 0.99;
  static constexpr std::uint32_t BOOST_COLOR = 0x00FF00;

  using Callback = std::function<void()>;
  TrackStatusView(std::shared_ptr<TrackModel> track, Callback collectCB, Callback trialCB, Callback editCB);
  void update(double timeDelta);
  void dispose() override;

  // The texts of the changing rows, as last filled.
  std::string bankText() const;
  std::string incomeText() const;
  std::string boostText() const;
  bool boostShown() const;
  const KButtonPtr& collectButton() const { return _collect; }
  const KButtonPtr& editButton() const { return _edit; }
  const KButtonPtr& testButton() const { return _test; }

 private:
  std::shared_ptr<TrackModel> _track;
  std::shared_ptr<KLabeledIcon> _bank, _income, _boost;
  KButtonPtr _test, _edit, _collect;
};
