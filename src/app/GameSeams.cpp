#include "GameSeams.h"

#include <random>

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "displayextension/InvisibleTrackMesh.h"
#include "helper/PurchaseHelper.h"
#include "model/CreatedTrackSegment.h"
#include "model/SettingsModel.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "core/platform/DeviceType.h"
#include "model/QuestModel.h"
#include "notifications/LocalNotificationContext.h"
#include "notifications/LoggingNotificationService.h"
#include "notifications/ReminderDataSource.h"
#include "platform/services/Services.h"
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
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
}  // namespace

void GameSeams::install(std::function<void()> quitApplication) {
  // Display layers and HUD.
  SettingsModel::performanceIndexHook = [](int32_t index) {
    if (LayerContext* layers = LayerContext::Instance()) layers->setPerformanceIndex(index);
  };
  WaitForEventTutorialStep::uiTouchable = [](bool on) { StateHud::toggleInteractable(on); };
  AndroidBackButtonHandler::pressHudBackButton = [] { return StateHud::pressBackButton(); };
  CloseAppPopup::install(std::move(quitApplication));
  // Purchase and reward popups, the name input, the connection notice and
  // the HUD's experience particles.
  GamePopups::install();

  // Settings follow the player put in place.
  ApplicationContext::settingsHook = [](const std::string& playerId) {
    // Another player in the same process is led by the tutorial afresh.
    if (TutorialContext* tutorial = TutorialContext::Instance()) tutorial->playerAssigned(playerId);
    ApplicationContext* app = ApplicationContext::Instance();
    const auto& settings = app ? app->settings() : nullptr;
    if (!settings) {
      Logger::LogError("player model assigned before the settings model exists");
      return;
    }
    settings->load(playerId);
    settings->applySettings();
  };

  // Rewarded videos: each view is reported to the server before it plays,
  // which is what lets the server pay its reward.
  AdContext::hooks.reportView = [](const std::string&, const std::string& adContext) {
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
  ReminderDataSource::install();
  if (DeviceType::isWindows() && !platform::services::installed().localNotifications)
    platform::services::installed().localNotifications = std::make_shared<LoggingNotificationService>();
  // The loading screen shows one open quest as the quest drawer's row, without claim button.
  BlockerHintAndTapView::questEntryFactory = [](const void* quest, double width,
                                                double height) -> platform::DisplayObjectPtr {
    if (!quest) return nullptr;
    return std::make_shared<BasicQuestEntryView>(width, height, *static_cast<const QuestModel*>(quest), false);
  };

  // Sound and chance.
  UISound::play = [](const std::string& id) {
    if (SoundContext* sound = SoundContext::Instance()) sound->playSound(id);
  };
  SplashScreenUI::randomDraw = uniformDraw;
  InvisibleTrackMesh::random = uniformDraw;
}

std::vector<GameSeams::Seam> GameSeams::seams() {
  const std::string popups = "the quest screens";
  return {
      {"SettingsModel::performanceIndexHook", static_cast<bool>(SettingsModel::performanceIndexHook), ""},
      {"SettingsModel::toggleMusicHook", static_cast<bool>(SettingsModel::toggleMusicHook), "the sound context"},
      {"ApplicationContext::settingsHook", static_cast<bool>(ApplicationContext::settingsHook), ""},
      {"ApplicationContext::reloadPlayerHook", static_cast<bool>(ApplicationContext::reloadPlayerHook),
       "the server client's hooks"},
      {"WaitForEventTutorialStep::uiTouchable", static_cast<bool>(WaitForEventTutorialStep::uiTouchable), ""},
      {"PurchaseHelper::showXPGained", static_cast<bool>(PurchaseHelper::showXPGained), ""},
      {"PlayerInfoView::openNamePopup", static_cast<bool>(PlayerInfoView::openNamePopup), ""},
      {"BlockerHintAndTapView::questEntryFactory", static_cast<bool>(BlockerHintAndTapView::questEntryFactory),
       "the quest entry views of " + popups},
      {"AdContext::hooks.reportView", static_cast<bool>(AdContext::hooks.reportView), ""},
      {"AdContext::hooks.loadingScreen", static_cast<bool>(AdContext::hooks.loadingScreen), ""},
      {"AdContext::hooks.toggleInteractable", static_cast<bool>(AdContext::hooks.toggleInteractable), ""},
      {"AdContext::hooks.showRewardPopup", static_cast<bool>(AdContext::hooks.showRewardPopup), ""},
      {"AndroidBackButtonHandler::pressHudBackButton", static_cast<bool>(AndroidBackButtonHandler::pressHudBackButton),
       ""},
      {"AndroidBackButtonHandler::closeAppPopupFactory",
       static_cast<bool>(AndroidBackButtonHandler::closeAppPopupFactory), ""},
      {"CloseAppPopup::exitApplication", static_cast<bool>(CloseAppPopup::exitApplication), ""},
      {"CreatedTrackSegment::objectPoolReleaser", static_cast<bool>(CreatedTrackSegment::objectPoolReleaser),
       "the warm-up's clip pools"},
      {"DisplayObjectBodyView::returnToPool", static_cast<bool>(DisplayObjectBodyView::returnToPool),
       "the warm-up's clip pools"},
      {"LocalNotificationContext::reminderData", static_cast<bool>(LocalNotificationContext::reminderData),
       "the reminder notifications work"},
      {"UISound::play", static_cast<bool>(UISound::play), ""},
      {"SplashScreenUI::randomDraw", static_cast<bool>(SplashScreenUI::randomDraw), ""},
      {"InvisibleTrackMesh::random", static_cast<bool>(InvisibleTrackMesh::random), ""},
  };
}

int GameSeams::logEmptySeams() {
  int empty = 0, all = 0;
  for (const Seam& s : seams()) {
    ++all;
    if (s.filled) continue;
    ++empty;
    Logger::LogWarning("seam left empty: " + s.name + (s.comesWith.empty() ? "" : " (comes with " + s.comesWith + ")"));
  }
  Logger::Log("seams: " + std::to_string(all - empty) + " of " + std::to_string(all) + " filled");
  return empty;
}
