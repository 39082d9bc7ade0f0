#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/IUpdateable.h"
#include "context/UpdateCycleHook.h"
#include "displayextension/TrackMesh.h"
#include "platform/display/Sprite.h"

// A surface band that stays hidden until its owner lets it fade in. The
// display grid's visibility requests only become events on it
// ("triggered_visible", "triggered_invisible"); customVisible decides what
// is shown.
class InvisibleTrackMesh : public platform::Sprite, public IUpdateable {
 public:
  static constexpr const char* VISIBLE = "triggered_visible";
  static constexpr const char* INVISIBLE = "triggered_invisible";

  explicit InvisibleTrackMesh(const std::string& type);
  ~InvisibleTrackMesh() override;

  void init(const std::vector<Vec2>& directions, const std::vector<Vec2>& verts, double height);
  void setVisible(bool v) override;
  void setCustomVisible(bool v);
  void update(double dt) override;
  void dispose() override;

  bool wakingUp() const { return _wakingUp; }
  double visibleChance() const { return _visibleChance; }
  const TrackMeshPtr& trackMesh() const { return _trackMesh; }
  // Uniform in [0, 1); replaceable for tests.
  static inline std::function<double()> random;

 private:
  void leaveCycle();
  bool _wakingUp = false;
  double _visibleChance = 0;  // seconds since the fade-in started
  IUpdateCycle* _cycle = nullptr;
  TrackMeshPtr _trackMesh;
};
