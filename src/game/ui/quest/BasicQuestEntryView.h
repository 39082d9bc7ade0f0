#pragma once
#include "model/QuestModel.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// One quest: its text with the progress, its reward and, for a finished
// quest, a blinking claim button that has the server pay the reward.
class BasicQuestEntryView : public KPanel {
 public:
  static constexpr double CLAIM_FACE_STRETCH = 2.5;  // the claim button's width in small-face widths
  static constexpr double TITLE_HEIGHT = 0.3;        // of the row's height, the quest's text at the top
  static constexpr double CLAIM_HEIGHT = 0.4;        // of the row's height
  static constexpr double CLAIM_CENTRE = 0.65;       // of the row's height: midway from the title to the end
  static constexpr double OPEN_REWARD_ALPHA = 0.6;

  BasicQuestEntryView(double width, double height, const QuestModel& quest, bool canClaim);
  const KButtonPtr& claimButton() const { return _claim; }
  const KTextFieldPtr& text() const { return _text; }
  const platform::DisplayObjectPtr& rewardBar() const { return _reward; }
  const QuestModel& quest() const { return _quest; }
  void dispose() override;

 private:
  QuestModel _quest;
  KButtonPtr _claim;
  KTextFieldPtr _text;
  platform::DisplayObjectPtr _reward;
};
