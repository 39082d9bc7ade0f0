#include "statemachines/application/LoginState.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "core/utils/STimer.h"
#include "helper/Helper.h"
#include "model/PlayerModel.h"
#include "platform/secure/SecureStorage.h"
#include "platform/time/Clock.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "statemachines/application/StartupProgress.h"
#include "ui/stateui/LoadingBlockerUI.h"

LoginState::LoginState() = default;
LoginState::~LoginState() { cancelPending(); }

int LoginState::backoffMs(int failures) {
  if (failures <= 0) return 0;
  int ms = PING_RETRY_MS;
  for (int i = 1; i < failures && ms < MAX_BACKOFF_MS; ++i) ms *= 2;
  return std::min(ms, MAX_BACKOFF_MS);
}

void LoginState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: LoginState");
  _visit = std::make_shared<bool>(true);
  StartupProgress::show("testingping", 0.2);
  LoadingBlockerUI::mute();
  _pingRetryTimer = std::make_unique<STimer>(PING_RETRY_MS, [this](const std::any&) { pingStep(); });
  // A server that did not answer is asked again only after a growing pause,
  // and the player is told why nothing happens.
  const int wait = backoffMs(std::max(_unreachable, _loginOutages));
  if (wait == 0) {
    pingStep();
    return;
  }
  StartupProgress::show("startup.serverunreachable", 0.2);
  Logger::Log("LoginState: server unreachable " + std::to_string(std::max(_unreachable, _loginOutages)) +
              " time(s), next ping in " + std::to_string(wait) + " ms");
  std::weak_ptr<bool> visit = _visit;
  _delayed = platform::delayedCall(wait, [this, visit] {
    if (visit.expired()) return;
    _delayed = 0;
    pingStep();
  });
}

void LoginState::pingStep() {
  _pingRetryTimer->stop();
  ServerAPI* api = ServerAPI::Instance();
  std::weak_ptr<bool> visit = _visit;
  api->ping(
      [this, visit, api](const nlohmann::json& reply) {
        if (visit.expired()) return;
        _unreachable = 0;
        LocalDatabase::Instance()->setValue("hosturl", api->host());
        LocalDatabase::Instance()->saveToDB();
        if (reply.is_object() && reply.contains("ts") && reply["ts"].is_number()) {
          Helper::setServerTime(reply["ts"].get<double>());
        }
        reachableStep();
      },
      [this, visit](const nlohmann::json&) {
        if (visit.expired()) return;
        ++_unreachable;
        // Log-ins that failed while the server was away say nothing about the account.
        _loginFailures = 0;
        Logger::Log("Server not reachable");
        _pingRetryTimer->start();
      });
}

void LoginState::reachableStep() {
  StartupProgress::show("Login...", 0.3);
  std::optional<std::string> record = CredentialStore::Instance().load();
  std::weak_ptr<bool> visit = _visit;
  if (!record || record->empty() || *record == "null") {
    Logger::Log("LoginState: no stored account, registering a new player");
    _registration = std::make_unique<RegistrationHandler>();
    _registration->registerNewPlayer([this, visit](bool) {
      if (visit.expired()) return;
      reachableStep();
    });
    return;
  }
  _login = std::make_unique<LoginHandler>();
  _login->login([this, visit](LoginHandler::Outcome outcome) {
    if (visit.expired()) return;
    onLoginResult(outcome);
  });
}

void LoginState::onLoginResult(LoginHandler::Outcome outcome) {
  using Outcome = LoginHandler::Outcome;
  Logger::Log(std::string("Login success: ") + (outcome == Outcome::LoggedIn ? "true" : "false") +
              (outcome == Outcome::LoggedIn ? "" : std::string(" (") + LoginHandler::name(outcome) + ")"));
  if (outcome == Outcome::LoggedIn) {
    _loginFailures = 0;
    _loginOutages = 0;
    readyStep();
    return;
  }
  int wait = LOGIN_RETRY_MS;
  if (outcome == Outcome::Unavailable) {
    // The server is in trouble, not the account: wait longer each time and
    // try the same account again for as long as it lasts.
    ++_loginOutages;
    wait = backoffMs(_loginOutages);
    Logger::Log("LoginState: log-in unavailable " + std::to_string(_loginOutages) + " time(s), next try in " +
                std::to_string(wait) + " ms");
  } else {
    _loginOutages = 0;
    if (outcome == Outcome::Refused) ++_loginFailures;
    // A record without a password can never be used; a refused one only
    // after the server said no several times in a row.
    if (outcome == Outcome::Unreadable || _loginFailures >= MAX_LOGIN_FAILURES) {
      if (setAsideStoredAccount(outcome == Outcome::Unreadable
                                    ? "cannot be read"
                                    : "was refused " + std::to_string(_loginFailures) + " times")) {
        _loginFailures = 0;
        wait = 0;
      }
    }
  }
  Logger::Log("Login retry: ");
  std::weak_ptr<bool> visit = _visit;
  _delayed = platform::delayedCall(wait, [this, visit] {
    if (visit.expired()) return;
    _delayed = 0;
    reachableStep();
  });
}

bool LoginState::setAsideStoredAccount(const std::string& why) {
  CredentialStore& store = CredentialStore::Instance();
  std::optional<std::string> old = store.load();
  if (old) {
    std::string err;
    const std::optional<std::string> name = store.keepCopyAside(*old, &err);
    if (!name) {
      Logger::LogError("LoginState: the stored account " + why + " but could not be set aside (" + err +
                       "); it stays in use");
      return false;
    }
    Logger::LogError("LoginState: the stored account " + why + "; it is kept aside as " + *name +
                     " and a new player is registered");
  }
  store.clear();
  return true;
}

void LoginState::readyStep() {
  const auto& player = ApplicationContext::Instance()->playerModel();
  StartupProgress::show("playerwelcome", 0.4, player ? player->playername().value_or("") : std::string());
  dispatchTransitionEvent(ApplicationTransitions::ON_LOGIN_DONE);
}

void LoginState::cancelPending() {
  if (_delayed != 0) platform::cancelDelayedCall(_delayed);
  _delayed = 0;
  _visit.reset();
  // The handlers may be the callers of this exit (a finished log-in raises
  // the transition): they are destroyed after the current call chain.
  std::shared_ptr<LoginHandler> login(std::move(_login));
  std::shared_ptr<RegistrationHandler> registration(std::move(_registration));
  std::shared_ptr<STimer> timer(std::move(_pingRetryTimer));
  if (timer) timer->stop();
  if (login || registration || timer) platform::delayedCall(0, [login, registration, timer] {});
}

void LoginState::exit() {
  State::exit();
  // A pending log-in retry, the ping timer and late replies of this visit
  // all end here: the next visit starts from its own ping.
  cancelPending();
}
