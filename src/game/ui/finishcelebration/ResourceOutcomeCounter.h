#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ui/CountUpLabel.h"
#include "ui/KPanel.h"

class TapHelper;
class FinishedParamsModel;
class InventoryItem;
class STimer;

// The race's earnings counted up panel by panel (target win, target bonus,
// collected, ad bonus, total), each with a coin sound and coins flying to
// the HUD. A tap anywhere reports finished at once; the counting goes on.
class ResourceOutcomeCounter : public KPanel {
 public:
  static constexpr double COUNT_SECONDS = 1.0;

  // tutorialMode: only the target win is counted. doubledBy: the money
  // token that paid the bonus, named on its panel; none: the video did.
  ResourceOutcomeCounter(double width, double height, std::shared_ptr<FinishedParamsModel> outcome,
                         std::function<void()> finished, bool tutorialMode = false,
                         std::shared_ptr<InventoryItem> doubledBy = nullptr);
  ~ResourceOutcomeCounter() override;
  void start();
  void dispose() override;

  // The counted panels so far, in order.
  const std::vector<std::shared_ptr<CountUpLabel>>& counters() const { return _counters; }
  bool done() const { return _done; }

 private:
  struct Step {
    std::string label;
    std::string icon;  // pool id of a clip, or "gui:<picture>"
    long long amount;
    double widthFrac, up, heightMul, fontSize;
    std::string place;  // "left", "right", "center"
  };
  void runStep(std::size_t i);
  void end();
  void reportFinished();

  std::shared_ptr<FinishedParamsModel> _outcome;
  std::function<void()> _finished;
  bool _tutorial;
  double _panelHeight;
  std::vector<Step> _steps;
  std::vector<std::shared_ptr<CountUpLabel>> _counters;
  std::unique_ptr<TapHelper> _tap;
  std::unique_ptr<STimer> _wait;
  bool _done = false, _disposed = false;
};
