#pragma once
#include <memory>
#include <string>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"

class FlickerAnimation;
class LoadingCircle;

// One running item: its icon in a square with a ring that empties over the
// last two seconds, and a flicker for the first half second.
class ActiveItemView : public KPanel, public IUpdateable {
 public:
  static constexpr double FLICKER_SECONDS = 0.5;
  ActiveItemView(const std::string& id, double size, const std::string& iconPath, double remainingTime);
  ~ActiveItemView() override;
  void update(double seconds) override;
  void dispose() override;

  const std::string& id() const { return _id; }
  double remainingTime() const { return _remainingTime; }
  void setRemainingTime(double t) { _remainingTime = t; }
  bool flickering() const { return _flicker != nullptr; }
  double ringFraction() const { return _ringFraction; }

 private:
  std::string _id;
  double _remainingTime;
  double _flickerTime = FLICKER_SECONDS;
  double _ringFraction = 1;
  platform::DisplayObjectPtr _overlay;
  std::shared_ptr<LoadingCircle> _ring;
  std::unique_ptr<FlickerAnimation> _flicker;
};
