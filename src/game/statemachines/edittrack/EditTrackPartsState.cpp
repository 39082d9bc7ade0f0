/*
 * Runs the track editor on a cinema that arrives ready in the transition data. While the state is
 * entered it forwards the update cycle to that cinema, and EditTrackUI calls back into it to
 * centre on a segment. Purchase events don't change the picture here: they request ON_INIT_EDIT_V2
 * with a segment index, which leads out of this state to the loading state and back in with a new
 * cinema. What enter() registers, exit() has to remove.
 */
#include "statemachines/edittrack/EditTrackPartsState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "gameservice/GameServiceContext.h"
#include "helper/PurchaseHelper.h"
#include "model/BuildableTrackPart.h"
#include "model/TrackModel.h"
#include "statemachines/edittrack/EditTrackTransitions.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "ui/stateui/EditTrackUI.h"
#include "ui/stateui/StateHud.h"
#include "view/edittrack/IEditTrackCinema.h"

void EditTrackPartsState::enter(const std::any& data) {
  GameStateBase::enter(data);
  // The pointer form of any_cast gives null for data of another type instead of throwing; the
  // state then runs without a picture and without EditTrackUI.
  if (const auto* c = std::any_cast<std::shared_ptr<IEditTrackCinema>>(&data)) _cinema = *c;
  backButtonTo(EditTrackTransitions::ON_VIEW_MY_TRACK);
  if (ApplicationContext* app = ApplicationContext::Instance()) app->registerForUpdateCycle(this);
  _entered = true;
  if (_cinema) {
    // A weak pointer, so the UI's callback doesn't keep the cinema alive after exit() has let it
    // go.
    std::weak_ptr<IEditTrackCinema> weak = _cinema;
    EditTrackUI::create(
        _cinema->trackModel(),
        [weak](int index) {
          if (auto c = weak.lock()) c->onCenterOnSegment(index);
        },
        _cinema->currentIndex());
  }
  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(PurchaseHelper::TRACK_EXTENDED, this, [this](platform::Event&) { onExtended(); });
  bus.addEventListener(PurchaseHelper::TRACKPART_BOUGHT, this,
                       [this](platform::Event& e) { onPartBought(e.dataAs<int>(0)); });
  raise("tutorial.edittrackpartsstate");
  if (PhysicsContext* physics = PhysicsContext::Instance()) physics->toggleUpdating(true);
}

void EditTrackPartsState::exit() {
  GameStateBase::exit();
  if (PhysicsContext* physics = PhysicsContext::Instance()) physics->toggleUpdating(false);
  // The UI was created on the cinema's track model, so it closes before the cinema is disposed
  // below.
  EditTrackUI::close();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.removeEventListener(PurchaseHelper::TRACK_EXTENDED, this);
  bus.removeEventListener(PurchaseHelper::TRACKPART_BOUGHT, this);
  StateHud::resetBackButton();
  // Unregisters only after a matching enter(); a repeated exit() skips this.
  if (_entered)
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
  _entered = false;
  // An explicit dispose takes the picture down now, even if someone else still holds a share of
  // the pointer.
  if (_cinema) _cinema->dispose();
  _cinema.reset();
}

void EditTrackPartsState::update(double timeDelta) {
  if (_cinema) _cinema->update(timeDelta);
}

// Stops at the first part that is unknown or too low: tiers 3, 4, 3 give true, while 3, 2, 4 end
// at the 2 with false. A track with an empty part list gives true, a missing track or catalogue
// false.
bool EditTrackPartsState::allPartsSuperior() {
  auto track = ownTrackModel();
  GameContext* ctx = GameContext::Instance();
  if (!track || !ctx || !ctx->buildableTrackParts()) return false;
  const auto& catalogue = *ctx->buildableTrackParts();
  for (const std::string& id : track->trackpartids()) {
    auto it = catalogue.find(id);
    if (it == catalogue.end() || !it->second || it->second->tier() < SUPERIOR_TIER) return false;
  }
  return true;
}

void EditTrackPartsState::onPartBought(int segmentIndex) {
  if (allPartsSuperior())
    if (GameServiceContext* gs = GameServiceContext::Instance()) gs->unlockSuperior();
  request(EditTrackTransitions::ON_INIT_EDIT_V2, segmentIndex);
}

void EditTrackPartsState::onExtended() {
  auto track = ownTrackModel();
  // The size is cast to int before the subtraction, so an empty list gives -1, which the next line
  // turns into 0, and not a huge unsigned number. Five parts give index 4, the last segment.
  const int last = track ? static_cast<int>(track->trackpartids().size()) - 1 : 0;
  request(EditTrackTransitions::ON_INIT_EDIT_V2, last < 0 ? 0 : last);
}
