// The game taken down in the running game against the local server: after
// the assembly's takeDown nothing of the game is left in the process (no
// context, no seam, no display root), and a new assembly in the same process
// starts up again, as the same player, to the main menu.
#include <string>
#include <utility>

#include "AppMachineFixture.h"
#include "GameSeams.h"
#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "core/localisation/LocaProvider.h"
#include "core/utils/LocalDatabase.h"
#include "firebase/FirebaseContext.h"
#include "firebase/TrackingContext.h"
#include "gameservice/GameServiceContext.h"
#include "model/PlayerModel.h"
#include "notifications/LocalNotificationContext.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/loading/AppLoading.h"
#include "ui/popup/GamePopups.h"
#include "ui/stateui/LoadingBlockerUI.h"

TEST_F(AppMachine, TakenDownTheGameLeavesNothingBehindAndStartsAgain) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  const std::string player = ApplicationContext::Instance()->playerModel()->id().value_or("");
  ASSERT_FALSE(player.empty());

  machine = nullptr;
  assembly->takeDown();
  const std::pair<const char*, bool> left[] = {
      {"ApplicationContext", ApplicationContext::Instance() != nullptr},
      {"ServerAPI", ServerAPI::Instance() != nullptr},
      {"LocaProvider", LocaProvider::Instance() != nullptr},
      {"GameServiceContext", GameServiceContext::Instance() != nullptr},
      {"GameContext", GameContext::Instance() != nullptr},
      {"LayerContext", LayerContext::Instance() != nullptr},
      {"SoundContext", SoundContext::Instance() != nullptr},
      {"PhysicsContext", PhysicsContext::Instance() != nullptr},
      {"TutorialContext", TutorialContext::Instance() != nullptr},
      {"LocalDatabase", LocalDatabase::Instance() != nullptr},
      {"FirebaseContext", FirebaseContext::Instance() != nullptr},
      {"TextureProvider", TextureProvider::Instance() != nullptr},
      {"AdContext", AdContext::Instance() != nullptr},
      {"TrackingContext", TrackingContext::Instance() != nullptr},
      {"LocalNotificationContext", LocalNotificationContext::Instance() != nullptr},
      {"PlayerHUD", PlayerHUD::Instance() != nullptr},
      {"LoadingBlockerUI", LoadingBlockerUI::instance() != nullptr},
      {"AppLoading", AppLoading::Instance() != nullptr},
      {"GamePopups", GamePopups::Instance() != nullptr},
  };
  for (const auto& [name, alive] : left) EXPECT_FALSE(alive) << name << " outlived the take-down";
  for (const auto& seam : GameSeams::seams()) EXPECT_FALSE(seam.filled) << seam.name << " is still filled";
  EXPECT_EQ(loop->stage().numChildren(), 0) << "the display root left on the stage";

  // A second game in the same process finds the stored credentials and
  // plays on as the same player.
  assembly = std::make_unique<GameAssembly>(*loop, [] {});
  assembly->start();
  machine = assembly->applicationStateMachine();
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  EXPECT_EQ(ApplicationContext::Instance()->playerModel()->id().value_or(""), player);
}
