#pragma once
#include "ui/quest/BasicQuestEntryView.h"

// A quest row of the quest drawer: the row with a separator line on top.
class QuestEntryView : public BasicQuestEntryView {
 public:
  QuestEntryView(double width, double height, const QuestModel& quest, bool canClaim);
};
