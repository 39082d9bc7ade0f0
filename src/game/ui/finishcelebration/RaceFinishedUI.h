/*
 * Owns the single results panel through a static pointer that create fills and close empties; the
 * panel in turn holds the race data and the celebration shown in it.
 */
#pragma once
#include <memory>

#include "model/FinishedRaceData.h"
#include "ui/KPanel.h"
#include "ui/finishcelebration/FinishedRaceCelebration.h"

// The results screen: one at a time, at the bottom of the UI layer.
class RaceFinishedUI : public KPanel {
 public:
  static void create(std::shared_ptr<FinishedRaceData> data);
  static void close();
  // Null before create and after close; the caller gets no ownership.
  static RaceFinishedUI* instance() { return _instance.get(); }

  explicit RaceFinishedUI(std::shared_ptr<FinishedRaceData> data);
  ~RaceFinishedUI() override;
  void dispose() override;
  const std::shared_ptr<FinishedRaceCelebration>& celebration() const { return _celebration; }

 private:
  static inline std::shared_ptr<RaceFinishedUI> _instance;
  std::shared_ptr<FinishedRaceData> _data;
  std::shared_ptr<FinishedRaceCelebration> _celebration;
};
