#pragma once
#include <map>
#include <memory>

#include "core/IUpdateable.h"
#include "core/particles/Emitter.h"
#include "platform/tween/Tween.h"
#include "ui/KPanel.h"

// The numbers 5..1 over the start lamps: each slides in from the right,
// and on its arrival a puff of particles flies off to the left and the
// clock beeps. Steps its particles on the update cycle.
class CountDown : public KPanel, public IUpdateable {
 public:
  static constexpr double SLIDE_SECONDS = 0.3;
  static constexpr int PUFF_PARTICLES = 20;

  CountDown();
  ~CountDown() override;
  // Slides n in; a number outside 1..5 only ends the slide in progress.
  void switchNumber(int n);
  void update(double seconds) override;
  void dispose() override;

  int currentNumber() const { return _currentN; }
  int slidingNumber() const { return _nextN; }
  Emitter* emitter() const { return _emitter.get(); }

 private:
  void onArrived();

  std::map<int, platform::DisplayObjectPtr> _numbers;
  platform::DisplayObjectPtr _current, _next;
  int _currentN = 0, _nextN = 0;
  platform::TweenId _tween = 0;
  std::unique_ptr<Emitter> _emitter;
  bool _registered = false;
};
