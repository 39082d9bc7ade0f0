#pragma once
#include <functional>
#include <memory>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/particles/Emitter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/KTextField.h"

// The end of a race: a headline bounces in over the track (the callback
// comes when it has landed, 1 s after start) and on another player's track
// stars rain the denser the better the placing.
class WinningAnimation : public IUpdateable, public IDisposable {
 public:
  static constexpr double HEADLINE_SECONDS = 1.0;
  static constexpr double RAIN_SECONDS = 10.0;

  WinningAnimation(platform::DisplayObjectContainer* container, int position, bool ownTrack,
                   std::function<void()> onComplete);
  ~WinningAnimation() override;
  void start();
  void update(double seconds) override;
  void dispose() override;

  // Stars per update for a placing (0 for none).
  static double rainRate(int position);
  const KTextFieldPtr& headline() const { return _headline; }
  Emitter* emitter() const { return _emitter.get(); }

 private:
  platform::DisplayObjectContainer* _container;
  int _position;
  bool _ownTrack;
  std::function<void()> _onComplete;
  KTextFieldPtr _headline;
  std::unique_ptr<Emitter> _emitter;
  bool _registered = false;
};
