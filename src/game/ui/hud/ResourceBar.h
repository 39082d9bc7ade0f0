#pragma once
#include <memory>

#include "core/utils/STimer.h"
#include "model/Resources.h"
#include "ui/CountUpLabel.h"
#include "ui/KPanel.h"

// One counter per in-game amount (currency A, currency B, premium) in a
// centred row of dark panels. The HUD's bar counts to the player's amounts;
// reward popups show a bar of a reward and send its amounts flying into
// the HUD as particles.
class ResourceBar : public KPanel {
 public:
  static constexpr double COUNT_SECONDS = 1;

  // hideZeros leaves out amounts below 1; showPositives puts "+" before
  // every number.
  ResourceBar(double width, double height, const Resources& resources, bool hideZeros, bool showPositives = false);
  ~ResourceBar() override;

  // Counts each present label to the new amount in 1 s.
  void updateResources(const Resources& resources);
  // After delayMS, bursts of the bar's own amounts from its labels' stage
  // top-left corners into the HUD's counters.
  void triggerParticles(double delayMS);

  const std::shared_ptr<CountUpLabel>& caLabel() const { return _ca; }
  const std::shared_ptr<CountUpLabel>& cbLabel() const { return _cb; }
  const std::shared_ptr<CountUpLabel>& cpLabel() const { return _cp; }
  const Resources& resources() const { return _resources; }
  void dispose() override;

 private:
  std::shared_ptr<CountUpLabel> addCounter(const char* icon, double amount, double x, double panelWidth);
  void emitParticles();

  Resources _resources;
  bool _showPositives;
  std::shared_ptr<KPanel> _row;
  std::shared_ptr<CountUpLabel> _ca, _cb, _cp;
  std::unique_ptr<STimer> _particleTimer;
};
