#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "statemachines/game/GameStateBase.h"

class IEditTrackCinema;

// The editor over the built track picture; a bought part or an extension
// rebuilds it from the new track model.
class EditTrackPartsState : public GameStateBase, public IUpdateable {
 public:
  static constexpr int SUPERIOR_TIER = 3;

  EditTrackPartsState() : GameStateBase("EditTrackPartsState") {}
  void enter(const std::any& data) override;
  void exit() override;
  void update(double timeDelta) override;
  const std::shared_ptr<IEditTrackCinema>& cinema() const { return _cinema; }

  // Every part of the track is a catalogue part of tier 3 or more.
  static bool allPartsSuperior();

 private:
  void onPartBought(int segmentIndex);
  void onExtended();

  std::shared_ptr<IEditTrackCinema> _cinema;
  bool _entered = false;
};
