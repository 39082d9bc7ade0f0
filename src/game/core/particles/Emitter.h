#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/particles/IEmitterAdderModule.h"
#include "core/particles/IEmitterUpdateModule.h"
#include "core/particles/ParticleModel.h"
#include "core/utils/Vec2.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObjectContainer.h"

// A fixed set of display objects brought to life as particles on a
// container. The adder module gives each new particle its start; the update
// modules, in list order, change every live particle on every update.
//
// Nothing is allocated while particles run: the first lastActiveIndex()
// entries are the live particles, a spawn takes the first free entry and a
// death swaps the dead entry with the last live one. Counts are per request
// (and per update while a duration runs); fractions and what found no free
// entry stay owed for later requests.
//
// The owner steps the emitter (calls update or registers it) and disposes
// it; dispose gives pooled pictures back to their pools and disposes the
// others.
class Emitter : public IUpdateable, public IDisposable {
 public:
  using Modules = std::vector<std::shared_ptr<IEmitterUpdateModule>>;

  Emitter(const std::vector<platform::DisplayObjectPtr>& particles, platform::DisplayObjectContainer* particleStage,
          platform::BlendMode blendMode = platform::BlendMode::Add);
  ~Emitter() override;

  // count new images of one picture, pivots at their centres.
  static std::vector<platform::DisplayObjectPtr> getParticleImagesFromTex(int count, const std::string& atlasID,
                                                                          const std::string& textureKey);
  // count new images cycling through the pictures in order.
  static std::vector<platform::DisplayObjectPtr> getParticleImagesFromTextures(int count, const std::string& atlasID,
                                                                               const std::vector<std::string>& keys);

  // Asks for count particles now and, while duration seconds remain, count
  // again on every update. A request ends any running repetition.
  void addParticles(double count, double duration = 0);
  void update(double seconds) override;
  void dispose() override;

  // The emitter point, held by reference: an owner that keeps the point and
  // moves it moves the emitter.
  const std::shared_ptr<Vec2>& pixelPosition() const { return _pixelPosition; }
  void setPixelPosition(std::shared_ptr<Vec2> p) { _pixelPosition = std::move(p); }
  const std::shared_ptr<IEmitterAdderModule>& adderModule() const { return _adderModule; }
  void setAdderModule(std::shared_ptr<IEmitterAdderModule> m) { _adderModule = std::move(m); }
  Modules& updateModules() { return _updateModules; }
  void setUpdateModules(Modules m) { _updateModules = std::move(m); }
  void setParticleStage(platform::DisplayObjectContainer* stage) { _particleStage = stage; }
  platform::DisplayObjectContainer* particleStage() const { return _particleStage; }

  int capacity() const { return static_cast<int>(_particles.size()); }
  int lastActiveIndex() const { return _lastActiveIndex; }
  double particlesToAdd() const { return _particlesToAdd; }
  double remainingDuration() const { return _remainingDuration; }
  ParticleModel& particleAt(int index) { return *_particles[static_cast<std::size_t>(index)]; }

 private:
  void spawnOne();

  std::vector<std::unique_ptr<ParticleModel>> _particles;
  int _lastActiveIndex = 0;
  double _particlesToAdd = 0;
  double _remainingDuration = 0;
  double _lastCount = 0;
  std::shared_ptr<IEmitterAdderModule> _adderModule;
  Modules _updateModules;
  platform::DisplayObjectContainer* _particleStage = nullptr;
  std::shared_ptr<Vec2> _pixelPosition = std::make_shared<Vec2>();
  bool _disposed = false;
};
