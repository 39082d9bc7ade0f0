#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/KPanel.h"

class HorizontalDirectionList;
class KButton;
class TapHelper;
class TrackpartPanel;
class VerticalDirectionList;

// The chooser of a new part for one segment of the own track: tier tabs at
// the left, the tier's parts on offer in a scrolling row at the right. A buy
// or a touch ending outside the list releases it.
class TrackPartList : public KPanel {
 public:
  static constexpr int PARTS_IN_VIEW = 2;       // whole cards side by side in the part row's window
  static constexpr double ROW_GAP = 5;          // stage units between two cards
  static constexpr double WATCH_DELAY = 0.001;  // s before outside touches count

  using CloseCallback = std::function<void()>;
  TrackPartList(double width, double height, const std::string& excludedPartId, int segmentIndex,
                CloseCallback closeCB);
  ~TrackPartList() override;
  void dispose() override;

  void showTier(int tier);
  // Free meshes over the pools of every segment type (previews borrow them).
  static int freePooledMeshes();
  // The tiers of every catalogue part, ascending.
  static std::vector<int> tiers();
  // The ids a tier offers, in group and group-priority order.
  static std::vector<std::string> partsOfTier(int tier, const std::string& excludedPartId);

  int shownTier() const { return _tier; }
  const std::vector<std::shared_ptr<TrackpartPanel>>& panels() const { return _panels; }
  const std::shared_ptr<VerticalDirectionList>& partRow() const { return _partRow; }
  bool disposed() const { return _disposed; }

 private:
  void buy(KButton& button);

  std::string _excluded;
  int _segmentIndex;
  CloseCallback _closeCB;
  std::shared_ptr<HorizontalDirectionList> _tierList;
  std::shared_ptr<VerticalDirectionList> _partRow;
  std::unique_ptr<TapHelper> _outside;
  std::vector<std::shared_ptr<TrackpartPanel>> _panels;
  int _tier = 0;
  bool _disposed = false;
};
