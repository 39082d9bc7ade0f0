#pragma once
#include <memory>
#include <vector>

#include "ui/popup/KPopup.h"

class TrackModel;
class TrackUpgradeDetailPanel;

// The summary after the own track was extended: level, length, income and
// bank limit, each old and new.
class TrackUpgradedPopup : public KPopup {
 public:
  TrackUpgradedPopup(const std::shared_ptr<TrackModel>& oldTrack, const std::shared_ptr<TrackModel>& newTrack);
  // Top to bottom.
  const std::vector<std::shared_ptr<TrackUpgradeDetailPanel>>& rows() const { return _rows; }

 private:
  std::vector<std::shared_ptr<TrackUpgradeDetailPanel>> _rows;
};
