#pragma once
#include <memory>
#include <vector>

#include "controller/view/IRaceClockView.h"
#include "ui/KLabeledIcon.h"
#include "ui/KPanel.h"
#include "ui/animation/RunOutOfTimeAnimation.h"

// The race clock at the top centre of the UI layer (time left as
// m:ss:mmm), with the last seconds' warning: a pulsing clock and four dark
// corner pictures under the HUD.
class RaceClockView : public KPanel, public IRaceClockView {
 public:
  explicit RaceClockView(double timeLeft = 0);
  ~RaceClockView() override;

  void setTime(double timeLeft) override;
  void setVisible(bool visible) override;
  bool visible() const override { return KPanel::visible(); }
  void startWarning(double durationSeconds) override;
  void stopWarning() override;
  void dispose() override;

  std::string shownText() const;
  const std::vector<platform::DisplayObjectPtr>& corners() const { return _corners; }
  bool warning() const { return _warning != nullptr; }

 private:
  std::shared_ptr<KPanel> _panel;
  std::shared_ptr<KLabeledIcon> _label;
  std::string _text;
  std::vector<platform::DisplayObjectPtr> _corners;
  std::unique_ptr<RunOutOfTimeAnimation> _warning;
};
