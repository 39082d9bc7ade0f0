#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/particles/Emitter.h"

class BasicRaceTrackView;

// The bursts on a race track, drawn on its foreground layer: collected
// coins, boosters and experience, thunder (gravity switches, destroyed
// buildings, the rev start), the colours of destroyed buildings, fireworks
// and the coin burst on the car at the finish. Stepped by its cinema.
class TrackParticleManager : public IUpdateable, public IDisposable {
 public:
  static constexpr const char* EMIT_THUNDER = "tpthunder";
  static constexpr const char* EMIT_PARTICLES = "tpmemitp";
  static constexpr const char* EMIT_COLORS = "partcol";
  static constexpr int PARTICLES_PER_EMITTER = 100;
  static constexpr int THUNDER_CLIPS = 10;

  explicit TrackParticleManager(BasicRaceTrackView& view);
  ~TrackParticleManager() override;

  void update(double seconds) override;
  // 50 small-coin particles on the top edge of the car's pictures, 0.9 of the way right.
  void doCoinAnimationOnCarView(const platform::DisplayObject& carView);
  void dispose() override;

  Emitter* emitter(const std::string& key) const;
  int count(const std::string& key) const;

 private:
  Emitter& add(const std::vector<platform::DisplayObjectPtr>& images, double scaleFrom, double scaleTo, double minSpeed,
               double maxSpeed);
  void emitAtHook(const std::string& key, const platform::DisplayObject& hook, int count);

  BasicRaceTrackView* _view;
  std::vector<std::unique_ptr<Emitter>> _emitters;
  std::map<std::string, Emitter*> _byKey;
  std::map<std::string, int> _counts;
  bool _disposed = false;
};
