#pragma once
#include <memory>
#include <vector>

#include "ui/KPanel.h"

class QuestEntryView;

// The quest drawer's content: the headline on top, the open quests from the
// bottom up, then the finished ones above them with their claim buttons.
class QuestView : public KPanel {
 public:
  static constexpr const char* CLAIM_ID = "quest.claim.";  // + the unclaimed quest's index

  QuestView(double width, double height);
  const std::vector<std::shared_ptr<QuestEntryView>>& rows() const { return _rows; }
  void dispose() override;

 private:
  std::vector<std::shared_ptr<QuestEntryView>> _rows;
};
