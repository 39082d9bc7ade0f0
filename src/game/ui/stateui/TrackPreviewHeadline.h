#pragma once
#include <memory>
#include <vector>

#include "ui/KPanel.h"
#include "ui/KTextField.h"

class PoolableClip;
class TicketModel;

// The race preview's headline: whose track it is and, on another player's
// track, one orb clip per track part.
class TrackPreviewHeadline : public KPanel {
 public:
  TrackPreviewHeadline(const TicketModel& ticket, double width, double height, bool ownTrack);
  ~TrackPreviewHeadline() override;
  void dispose() override;

  const KTextFieldPtr& text() const { return _text; }
  std::size_t clipCount() const { return _clips.size(); }

 private:
  KTextFieldPtr _text;
  std::vector<std::shared_ptr<PoolableClip>> _clips;
};
