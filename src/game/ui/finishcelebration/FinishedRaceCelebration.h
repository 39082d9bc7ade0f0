#pragma once
#include <memory>

#include "model/FinishedRaceData.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/animation/BlurFilterAnimation.h"
#include "ui/animation/FlyInAnimation.h"
#include "ui/animation/ShakeAnimation.h"
#include "ui/finishcelebration/RatingStars.h"
#include "ui/finishcelebration/ResourceOutcomeCounter.h"

class TrackLBView;

// The results of a race: finish flags fly in, shake and blur; one star per
// track part; the rating and the time; the earnings counted up; then the
// continue button and, for a track that can still be raced, its board.
// Continue (or the back key) asks for the main menu.
class FinishedRaceCelebration : public KPanel {
 public:
  static constexpr const char* CONTINUE_ID = "racefinished.continue";
  static constexpr double SLIDE_SECONDS = 0.7;

  FinishedRaceCelebration(std::shared_ptr<FinishedRaceData> data, const std::string& ownId, bool tutorialMode);
  ~FinishedRaceCelebration() override;
  void dispose() override;

  // The rating text key for r stars of n parts.
  static std::string ratingKey(int r, int n);
  const KTextFieldPtr& ratingText() const { return _ratingText; }
  const KTextFieldPtr& timeText() const { return _timeText; }
  const KButtonPtr& continueButton() const { return _continue; }
  const std::shared_ptr<TrackLBView>& leaderboard() const { return _leaderboard; }
  const std::shared_ptr<ResourceOutcomeCounter>& counter() const { return _counter; }
  const std::shared_ptr<RatingStars>& stars() const { return _stars; }
  bool summaryShown() const { return _continue != nullptr; }

 private:
  void flagsIn();
  void onStarsDone();
  void showSummary();
  void onContinue();
  void stopOwnTweens();
  int partCount() const;

  std::shared_ptr<FinishedRaceData> _data;
  std::string _ownId;
  bool _perfect = false;
  platform::DisplayObjectPtr _backdrop, _flags;
  KPanelPtr _panel;
  std::shared_ptr<RatingStars> _stars;
  KTextFieldPtr _ratingText, _timeText;
  std::shared_ptr<ResourceOutcomeCounter> _counter;
  KButtonPtr _continue;
  std::shared_ptr<TrackLBView> _leaderboard;
  FlyInAnimation _flagsFly, _ratingFly, _timeFly;
  ShakeAnimation _shake;
  BlurFilterAnimation _blur;
  bool _disposed = false, _backKeyHeld = false;
};
