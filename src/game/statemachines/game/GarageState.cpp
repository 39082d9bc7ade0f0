/*
 * Lets the player pick a car and items for the ticket passed to enter(), then hands them to the
 * race. start() sends the choice to the server, has the player model updated and only then
 * requests the race; a ticket without an id skips the server. The race data made in enter() shares
 * the ticket, so whatever is set on the ticket later reaches the race too. _visit marks the
 * current visit: replies hold it weakly and do nothing once exit() has dropped it.
 */
#include "statemachines/game/GarageState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "helper/Helper.h"
#include "helper/PlayerNotificationsHelper.h"
#include "model/PlayerModel.h"
#include "model/RacingStateData.h"
#include "model/SimpleItem.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/GarageUI.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "ui/stateui/StateHud.h"

// A local ticket (the own-track test race) has no id. It counts as the next
// ticket only while the server names none either; the player came from the
// own track then, and its owner's page is the own page.
bool GarageState::backLeadsToOwner(const TicketModel& ticket) {
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  const std::optional<std::string> next = player ? player->nextTicketId() : std::nullopt;
  const auto none = [](const std::optional<std::string>& id) { return !id || id->empty(); };
  // A missing id and an empty one both mean none here, while a plain comparison would call them
  // different.
  if (none(next) && none(ticket.id())) return true;
  // With next ticket "7", ticket "7" leads to the owner's page, while ticket "9" or one without an
  // id leads to the preview.
  return next == ticket.id();
}

void GarageState::enter(const std::any& data) {
  GameStateBase::enter(data);
  _visit = std::make_shared<bool>(true);
  // The pointer form of any_cast gives null instead of throwing when the data is empty or of
  // another type.
  const auto* ticket = std::any_cast<std::shared_ptr<TicketModel>>(&data);
  _ticket = ticket ? *ticket : nullptr;
  if (!_ticket) {
    Logger::LogError("GarageState: entered without a ticket; back to the main menu");
    StateHud::resetBackButton();
    return;
  }
  _handOver = std::make_shared<RacingStateData>();
  _handOver->ticket = _ticket;
  // The target is worked out at each press, not fixed here as backButtonTo() would do, since the
  // player's next ticket may change in the meantime.
  StateHud::initBackButton([this] { back(); });
  raise("tutorial.garage");

  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  const auto& track = _ticket->track();
  const bool own = track && player && player->trackId() && *player->trackId() == track->uid();
  GarageUI::create([this](std::shared_ptr<CarDefinition> car,
                          std::vector<SimpleItem> items) { start(std::move(car), std::move(items)); },
                   [this] { request(GameTransitions::ON_UPGRADE, _ticket); }, track, own);
  if (!PlayerNotificationsHelper::getCarIdsThatCanBeBought().empty()) raise("tutorial.garage.carbuyable");

  GameContext* ctx = GameContext::Instance();
  if (player && ctx) {
    for (const auto& id : player->carDBIds()) {
      auto it = ctx->carDefinitions().find(id);
      // An owned car without a loaded definition is passed over.
      if (it == ctx->carDefinitions().end() || !it->second) continue;
      if (it->second->inMaintenanceUntil() > Helper::getTimeInSeconds()) {
        raise("tutorial.carinmaintenance");
        // One car in maintenance is enough, so the event is raised at most once per entry.
        break;
      }
    }
  }
}

void GarageState::back() {
  if (!_ticket) return;
  if (backLeadsToOwner(*_ticket)) {
    const auto& track = _ticket->track();
    // The receiver looks for a std::string, so a missing owner is sent as an empty one, which it
    // treats as no player to show.
    request(GameTransitions::ON_PLAYERINFO, track && track->owner() ? *track->owner() : std::string());
  } else {
    request(GameTransitions::ON_PREVIEWTRACK, _ticket);
  }
}

void GarageState::start(std::shared_ptr<CarDefinition> car, std::vector<SimpleItem> items) {
  ServerAPI* api = ServerAPI::Instance();
  // Checked before the garage closes, so a refused start leaves it open.
  if (!car || !_ticket || !api) return;
  GarageUI::close();
  LoadingWithHintsUI::create(true);
  std::weak_ptr<bool> visit = _visit;
  // The callbacks get their own shared copies and no pointer to this state, whose members exit()
  // resets.
  auto handOver = _handOver;
  auto ticket = _ticket;
  if (!ticket->id() || ticket->id()->empty()) {
    // The owner's trial of the own track has no ticket on the server: the car
    // races as it is, and nothing is booked for it.
    ticket->setCarDef(car);
    ticket->setItems(std::move(items));
    request(GameTransitions::ON_RACE, handOver);
    return;
  }
  api->setCarForTicket(ticket->id().value_or(""), car->dbId().value_or(""), items,
                       [visit, handOver, ticket](const nlohmann::json& reply) {
                         if (visit.expired()) return;
                         ticket->setCarInfo(reply);
                         ApplicationContext* app = ApplicationContext::Instance();
                         if (!app) return;
                         // The token is tested again inside, because the state can also be left
                         // during this second request.
                         app->updateMyPlayerModel([visit, handOver] {
                           if (!visit.expired()) request(GameTransitions::ON_RACE, handOver);
                         });
                       });
}

void GarageState::exit() {
  GameStateBase::exit();
  // This is the only owning reference, so every weak_ptr taken during the visit expires here.
  _visit.reset();
  _ticket.reset();
  _handOver.reset();
  GarageUI::close();
}
