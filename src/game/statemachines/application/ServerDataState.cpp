/*
 * Fills the game context from the server in a strict sequence: cars, items, rules, track types,
 * track parts, the own track and the buyable cars. Each reply is stored before the next request
 * goes out, so a request that never calls back holds up the chain. The progress bar moves from 0.6
 * to 1 along the way. A token made on entering and dropped on leaving ties the callbacks to one
 * visit. After the last step a fade runs, and its end raises the transition.
 */
#include "statemachines/application/ServerDataState.h"

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/TrackSegmentDefinition.h"
#include "model/car/CarDefinition.h"
#include "platform/files/Files.h"
#include "serverapi/CarLoader.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/application/StartupProgress.h"
#include "ui/stateui/FullScreenUI.h"

using nlohmann::json;

namespace {
// Wraps a step so that a reply reaching a state already left does nothing.
template <typename F>
ServerAPI::Callback guarded(const std::shared_ptr<bool>& visit, F step) {
  // Only a weak reference is kept, so a waiting request does not prolong the visit. A reply from a
  // first visit stays ignored even during a second one, because the second has a new token and the
  // first has expired.
  std::weak_ptr<bool> token = visit;
  return [token, step](const json& reply) {
    if (token.expired()) return;
    step(reply);
  };
}
}  // namespace

void ServerDataState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: ServerDataState");
  // Must be set before the first request, as all later steps take their token from it.
  _visit = std::make_shared<bool>(true);
  StartupProgress::show("loadingcars", 0.6);
  const auto& player = ApplicationContext::Instance()->playerModel();
  // Without a player the list is empty, and loadCars is still called so that the chain goes on.
  std::vector<std::string> ids = player ? player->carDBIds() : std::vector<std::string>{};
  std::weak_ptr<bool> token = _visit;
  GameContext::Instance()->carLoader().loadCars(ids, [this, token] {
    // Checked by hand because this callback takes no reply and so does not fit guarded().
    if (token.expired()) return;
    Logger::Log("ServerDataState::loadCars");
    loadItems();
  });
}

void ServerDataState::loadItems() {
  StartupProgress::show("loadingitems", 0.65);
  ServerAPI::Instance()->loadAvailableItems(guarded(_visit, [this](const json& reply) {
    Logger::Log("ServerDataState::getavailableitems");
    GameContext::Instance()->setAvailableItems(std::make_shared<ItemCollection>(reply));
    loadRules();
  }));
}

void ServerDataState::loadRules() {
  StartupProgress::show("loadingrules", 0.7);
  ServerAPI::Instance()->loadGameRules(guarded(_visit, [this](const json& reply) {
    Logger::Log("ServerDataState::getrules");
    GameContext::Instance()->setGameRules(std::make_shared<GameRules>(reply));
    loadTrackTypes();
  }));
}

void ServerDataState::loadTrackTypes() {
  StartupProgress::show("loadingtrackrules", 0.75);
  ServerAPI::Instance()->getAllTrackTypes(guarded(_visit, [this](const json& reply) {
    Logger::Log("ServerDataState::getalltracktypes");
    // Assigned through the returned reference, so the list of an earlier visit is replaced as a
    // whole.
    GameContext::Instance()->trackTypes() = TrackSegmentDefinition::readList(reply);
    loadTrackParts();
  }));
}

void ServerDataState::loadTrackParts() {
  StartupProgress::show("loadingtrackparts", 0.8);
  ServerAPI::Instance()->loadBuildableTrackPartsConfig(guarded(_visit, [this](const json& reply) {
    Logger::Log("ServerDataState::getavailabletrackparts");
    // A copy, since the reply is const and may be swapped for the local file's parts below.
    json parts = reply;
    if (DeviceType::isWindows()) {
      // The development client builds its track parts from the generator's file.
      json file = DevTrackPartFactory::getTrackpartsFromLocalFile(platform::Files::storageFolder().string());
      // Anything but an object with a "parts" entry leaves the server's reply in use.
      if (file.is_object() && file.contains("parts")) {
        parts = file["parts"];
      } else {
        Logger::LogError("ServerDataState: the generated track part file is unusable; the server's parts are used");
      }
    }
    GameContext::Instance()->setBuildableTrackParts(
        std::make_shared<BuildableTrackPart::Catalogue>(BuildableTrackPart::readCatalogue(parts)));
    loadTrack();
  }));
}

void ServerDataState::loadTrack() {
  StartupProgress::show("loadingtrack", 0.9);
  const auto& player = ApplicationContext::Instance()->playerModel();
  // With no player, or a player without a track, the request is sent with an empty id.
  const std::string trackId = player ? player->trackId().value_or("") : std::string();
  ServerAPI::Instance()->loadTrackModel(
      trackId, 10, guarded(_visit, [this](const json& reply) {
        Logger::Log("ServerDataState::gettrack");
        auto track = std::make_shared<TrackModel>(reply);
        // The uid is the key in the track map, so a track without one has no place there. The
        // chain continues in both cases.
        if (track->uid().empty()) {
          Logger::LogError("ServerDataState: the own track came without an id; it is not stored");
        } else {
          GameContext::Instance()->trackModels()[track->uid()] = track;
        }
        loadAvailableCars();
      }));
}

void ServerDataState::loadAvailableCars() {
  StartupProgress::show("loadingcars", 0.95);
  ServerAPI::Instance()->loadAvailableCars(guarded(_visit, [this](const json& reply) {
    Logger::Log("ServerDataState::getavailablecars");
    // A reference to the context's own collection: entries are added or replaced by id, and those
    // of an earlier visit are not cleared first.
    auto& cars = GameContext::Instance()->availableCarDefinitions();
    if (reply.is_array()) {
      for (const json& entry : reply) {
        auto car = CarDefinition::fromObject(&entry);
        // Entries that give no car or no id are skipped one by one, and the rest of the list still
        // counts.
        if (car && car->carId()) cars[*car->carId()] = car;
      }
    } else {
      Logger::LogError("ServerDataState: the buyable cars reply is not a list");
    }
    finished();
  }));
}

void ServerDataState::finished() {
  StartupProgress::show("finished", 1);
  std::weak_ptr<bool> token = _visit;
  // The state can be left while the fade runs, so the token is checked once more before the
  // transition is raised.
  FullScreenUI::createFade(false, [this, token] {
    if (token.expired()) return;
    dispatchTransitionEvent(ApplicationTransitions::ON_GET_SERVER_DATA_DONE);
  });
}

void ServerDataState::exit() {
  State::exit();
  // Dropping the only strong reference expires the tokens of all requests still under way.
  _visit.reset();
}
