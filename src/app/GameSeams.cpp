/*
 * Joins the game's parts at run time by storing functions and lambdas in static slots of the
 * classes that call them, and empties those slots again. install runs the three group installers
 * first and then fills the remaining slots itself; uninstall clears what they set, largely in
 * reverse. Many of the lambdas look up their context when they are called, so they can be stored
 * before that context exists. seams reads slots back into a list, and logEmptySeams turns that
 * list into log lines and a count.
 */
#include "GameSeams.h"

#include <random>

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/platform/DeviceType.h"
#include "displayextension/InvisibleTrackMesh.h"
#include "firebase/FirebaseAndroidImpl.h"
#include "gameservice/GameServiceContext.h"
#include "helper/PurchaseHelper.h"
#include "model/CreatedTrackSegment.h"
#include "model/PlayerModel.h"
#include "model/QuestModel.h"
#include "model/SettingsModel.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "notifications/LocalNotificationContext.h"
#include "notifications/LoggingNotificationService.h"
#include "notifications/ReminderDataSource.h"
#include "platform/services/Services.h"
#include "serverapi/ClientHooks.h"
#include "serverapi/KestrunRequest.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "tutorial/TutorialContext.h"
#include "tutorial/steps/WaitForEventTutorialStep.h"
#include "ui/BlockerHintAndTapView.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/popup/CloseAppPopup.h"
#include "ui/popup/GamePopups.h"
#include "ui/quest/BasicQuestEntryView.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "ui/stateui/SplashScreenUI.h"
#include "ui/stateui/StateHud.h"

namespace {
// The game's one source of chance for the looks (splash flicker, track
// shimmer); races draw their own.
double uniformDraw() {
  // Seeded once, on the first call, and kept for the process, so successive draws continue one
  // sequence. The result lies in [0, 1): 0 can come up, 1 is outside the range.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// Whether the development client's stand-in for device reminders is the
// one installed (so that uninstall takes back only its own).
bool reminderStandIn = false;
}  // namespace

// These slots take static functions of ClientHooks, so no object has to exist yet. The three set
// through a setter cannot be read back by seams and are emptied by passing nullptr.
void GameSeams::installServerClient() {
  ApplicationContext::reloadPlayerHook = &ClientHooks::reloadPlayer;
  GameServiceContext::server.setGameService = &ClientHooks::setGameService;
  GameServiceContext::server.restore = &ClientHooks::restoreAccount;
  GameServiceContext::server.storeCredentials = &ClientHooks::storeCredentials;
  SettingsModel::setSavedDispatcher(&ClientHooks::announceSettingsSaved);
  PlayerModel::setUpdateDispatcher(&ClientHooks::announcePlayerUpdate);
  KestrunRequest::setGiveUpHandler(&ClientHooks::serverGaveUp);
}

// create has to come first: the two setters after it are handed the instance it makes. The other
// slots take static functions and do not depend on that order.
void GameSeams::installPopups() {
  GamePopups::create();
  PurchaseHelper::setPopups(GamePopups::Instance());
  GameContext::setQuestPopups(GamePopups::Instance());
  PurchaseHelper::showXPGained = &GamePopups::showXPGained;
  // Only this member of AdContext::hooks belongs to the popups; install fills the other three. A
  // fixture that calls installPopups alone therefore leaves those three as they were.
  AdContext::hooks.showRewardPopup = &GamePopups::showAdReward;
  FirebaseAndroidImpl::showBoost = &GamePopups::showBoost;
  KestrunRequest::setConnectionLostHandler(&GamePopups::connectionLost);
  PlayerInfoView::openNamePopup = &GamePopups::openNamePopup;
}

// Pooled gadget clips go back to their pools from body views and segments.
void GameSeams::installPools() {
  DisplayObjectBodyView::returnToPool = &GadgetAnimation::returnToPool;
  CreatedTrackSegment::objectPoolReleaser = [](const platform::DisplayObjectPtr& object) {
    GadgetAnimation::returnToPool(object);
  };
}

// quitApplication is taken by value and moved into its slot further down, so it must not be used
// after that point. An empty function leaves the slot empty, and seams then reports it as
// unfilled.
void GameSeams::install(std::function<void()> quitApplication) {
  installServerClient();
  installPopups();
  installPools();

  // Display layers, the HUD and the back key.
  SettingsModel::performanceIndexHook = [](int32_t index) {
    // The instance is looked up on each call instead of being captured, so the hook holds no
    // pointer that could outlive the layers. While there is no LayerContext the index is dropped,
    // not kept for later.
    if (LayerContext* layers = LayerContext::Instance()) layers->setPerformanceIndex(index);
  };
  WaitForEventTutorialStep::uiTouchable = [](bool on) { StateHud::toggleInteractable(on); };
  AndroidBackButtonHandler::pressHudBackButton = [] { return StateHud::pressBackButton(); };
  CloseAppPopup::exitApplication = std::move(quitApplication);
  // Each call builds a new popup. Its exit action comes from the static slot filled just above,
  // not from this factory.
  AndroidBackButtonHandler::closeAppPopupFactory = [] { return std::make_shared<CloseAppPopup>(); };

  // Settings follow the player put in place.
  ApplicationContext::settingsHook = [](const std::string& playerId) {
    // Another player in the same process is led by the tutorial afresh.
    if (TutorialContext* tutorial = TutorialContext::Instance()) tutorial->playerAssigned(playerId);
    // The tutorial has already been told of the player at this point, so it hears of the change
    // even when the settings are missing and the hook returns early.
    ApplicationContext* app = ApplicationContext::Instance();
    // Mixing the settings with nullptr makes the conditional yield a temporary; binding it to a
    // const reference keeps it alive to the end of the lambda.
    const auto& settings = app ? app->settings() : nullptr;
    if (!settings) {
      Logger::LogError("player model assigned before the settings model exists");
      return;
    }
    // Load comes before apply, so that what is applied are the values of this playerId and not
    // those held before.
    settings->load(playerId);
    settings->applySettings();
  };

  // Rewarded videos: each view is reported to the server before it plays,
  // which is what lets the server pay its reward.
  AdContext::hooks.reportView = [](const std::string&, const std::string& adContext) {
    // Only the ad context goes to the server; the first argument is ignored. Without a ServerAPI
    // the view goes unreported and nothing is queued.
    if (ServerAPI* api = ServerAPI::Instance()) api->adwatch(adContext);
  };
  AdContext::hooks.loadingScreen = [](bool show) {
    if (show) {
      LoadingWithHintsUI::create(false);
    } else {
      LoadingWithHintsUI::destroy();
    }
  };
  AdContext::hooks.toggleInteractable = [](bool on) { StateHud::toggleInteractable(on); };

  // Reminders read the player, the own track, the rules and the cars; the
  // development client has no device reminders, so a stand-in logs them.
  LocalNotificationContext::reminderData = &ReminderDataSource::read;
  if (DeviceType::isWindows() && !platform::services::installed().localNotifications) {
    platform::services::installed().localNotifications = std::make_shared<LoggingNotificationService>();
    reminderStandIn = true;
  }
  // The loading screen shows one open quest as the quest drawer's row, without claim button.
  BlockerHintAndTapView::questEntryFactory = [](const void* quest, double width,
                                                double height) -> platform::DisplayObjectPtr {
    // The quest arrives as an untyped pointer and the cast below is unchecked, so callers must
    // pass a QuestModel or null. Null gives no row.
    if (!quest) return nullptr;
    return std::make_shared<BasicQuestEntryView>(width, height, *static_cast<const QuestModel*>(quest), false);
  };

  // Sound and chance.
  SettingsModel::toggleMusicHook = [](bool on) {
    if (SoundContext* sound = SoundContext::Instance()) sound->toggleMusic(on);
  };
  UISound::play = [](const std::string& id) {
    if (SoundContext* sound = SoundContext::Instance()) sound->playSound(id);
  };
  // Both slots share one engine, so a draw for the splash also moves on the sequence that the
  // track shimmer sees.
  SplashScreenUI::randomDraw = uniformDraw;
  InvisibleTrackMesh::random = uniformDraw;
}

// Clears the groups as well, so fixtures that called only some of the installers can end with this
// one call.
void GameSeams::uninstall() {
  InvisibleTrackMesh::random = nullptr;
  SplashScreenUI::randomDraw = nullptr;
  UISound::play = nullptr;
  SettingsModel::toggleMusicHook = nullptr;
  CreatedTrackSegment::objectPoolReleaser = nullptr;
  DisplayObjectBodyView::returnToPool = nullptr;
  BlockerHintAndTapView::questEntryFactory = nullptr;
  // Must run before the flag is cleared on the next line, since the flag alone tells whether the
  // service came from install.
  if (reminderStandIn) platform::services::installed().localNotifications.reset();
  reminderStandIn = false;
  LocalNotificationContext::reminderData = nullptr;
  // Resets the whole struct, including the reward popup slot that installPopups filled.
  AdContext::hooks = {};
  ApplicationContext::settingsHook = nullptr;
  AndroidBackButtonHandler::closeAppPopupFactory = nullptr;
  CloseAppPopup::exitApplication = nullptr;
  AndroidBackButtonHandler::pressHudBackButton = nullptr;
  WaitForEventTutorialStep::uiTouchable = nullptr;
  SettingsModel::performanceIndexHook = nullptr;

  PlayerInfoView::openNamePopup = nullptr;
  KestrunRequest::setConnectionLostHandler(nullptr);
  FirebaseAndroidImpl::showBoost = nullptr;
  PurchaseHelper::showXPGained = nullptr;
  // Both users let go of the popups before destroy below, so neither is left with a pointer to a
  // destroyed instance.
  GameContext::setQuestPopups(nullptr);
  PurchaseHelper::setPopups(nullptr);
  GamePopups::destroy();

  KestrunRequest::setGiveUpHandler(nullptr);
  PlayerModel::setUpdateDispatcher(nullptr);
  SettingsModel::setSavedDispatcher(nullptr);
  // Assigning an empty struct clears setGameService, restore and storeCredentials together.
  GameServiceContext::server = {};
  ApplicationContext::reloadPlayerHook = nullptr;
}

// Takes a snapshot: filled is worked out during the call and does not follow later changes. The
// rows are written by hand, so a new slot needs its own row here or logEmptySeams will not notice
// when it is empty. The casts are needed because a std::function converts to bool only explicitly.
std::vector<GameSeams::Seam> GameSeams::seams() {
  return {
      {"SettingsModel::performanceIndexHook", static_cast<bool>(SettingsModel::performanceIndexHook), ""},
      {"SettingsModel::toggleMusicHook", static_cast<bool>(SettingsModel::toggleMusicHook), ""},
      {"ApplicationContext::settingsHook", static_cast<bool>(ApplicationContext::settingsHook), ""},
      {"ApplicationContext::reloadPlayerHook", static_cast<bool>(ApplicationContext::reloadPlayerHook), ""},
      {"GameServiceContext::server.setGameService", static_cast<bool>(GameServiceContext::server.setGameService), ""},
      {"GameServiceContext::server.restore", static_cast<bool>(GameServiceContext::server.restore), ""},
      {"GameServiceContext::server.storeCredentials", static_cast<bool>(GameServiceContext::server.storeCredentials),
       ""},
      {"WaitForEventTutorialStep::uiTouchable", static_cast<bool>(WaitForEventTutorialStep::uiTouchable), ""},
      {"PurchaseHelper::showXPGained", static_cast<bool>(PurchaseHelper::showXPGained), ""},
      {"PlayerInfoView::openNamePopup", static_cast<bool>(PlayerInfoView::openNamePopup), ""},
      {"FirebaseAndroidImpl::showBoost", static_cast<bool>(FirebaseAndroidImpl::showBoost), ""},
      {"BlockerHintAndTapView::questEntryFactory", static_cast<bool>(BlockerHintAndTapView::questEntryFactory), ""},
      {"AdContext::hooks.reportView", static_cast<bool>(AdContext::hooks.reportView), ""},
      {"AdContext::hooks.loadingScreen", static_cast<bool>(AdContext::hooks.loadingScreen), ""},
      {"AdContext::hooks.toggleInteractable", static_cast<bool>(AdContext::hooks.toggleInteractable), ""},
      {"AdContext::hooks.showRewardPopup", static_cast<bool>(AdContext::hooks.showRewardPopup), ""},
      {"AndroidBackButtonHandler::pressHudBackButton", static_cast<bool>(AndroidBackButtonHandler::pressHudBackButton),
       ""},
      {"AndroidBackButtonHandler::closeAppPopupFactory",
       static_cast<bool>(AndroidBackButtonHandler::closeAppPopupFactory), ""},
      {"CloseAppPopup::exitApplication", static_cast<bool>(CloseAppPopup::exitApplication), ""},
      {"CreatedTrackSegment::objectPoolReleaser", static_cast<bool>(CreatedTrackSegment::objectPoolReleaser), ""},
      {"DisplayObjectBodyView::returnToPool", static_cast<bool>(DisplayObjectBodyView::returnToPool), ""},
      {"LocalNotificationContext::reminderData", static_cast<bool>(LocalNotificationContext::reminderData), ""},
      {"UISound::play", static_cast<bool>(UISound::play), ""},
      {"SplashScreenUI::randomDraw", static_cast<bool>(SplashScreenUI::randomDraw), ""},
      {"InvisibleTrackMesh::random", static_cast<bool>(InvisibleTrackMesh::random), ""},
  };
}

// Only reports; an empty seam stops nothing. With 25 rows of which 2 are empty it writes two
// warnings, then "seams: 23 of 25 filled", and returns 2.
int GameSeams::logEmptySeams() {
  int empty = 0, all = 0;
  for (const Seam& s : seams()) {
    ++all;
    if (s.filled) continue;
    ++empty;
    // The part in brackets appears only for a row that names the work it comes with; the rows
    // above leave that text empty.
    Logger::LogWarning("seam left empty: " + s.name + (s.comesWith.empty() ? "" : " (comes with " + s.comesWith + ")"));
  }
  Logger::Log("seams: " + std::to_string(all - empty) + " of " + std::to_string(all) + " filled");
  return empty;
}
