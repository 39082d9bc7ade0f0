// Details of the start-up as the running game shows them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AppMachineFixture.h"
#include "context/GameContext.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "model/TrackSegmentDefinition.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"
#include "statemachines/application/WarmUpState.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/FullScreenUI.h"

namespace {
// A window of 1.5 device pixels per stage unit (1440 wide for the 960-unit stage).
class AppMachineAtScale : public AppMachine {
 protected:
  AppMachineAtScale() {
    loopDef.window.width = 1440;
    loopDef.window.height = 960;
  }
};
}  // namespace

// The atlases load at the display's content scale factor, so a picture
// shows at its pixel size in stage units whatever the window; the black
// cover the game fades in from is gone once the fade has run.
TEST_F(AppMachineAtScale, AtlasesLoadAtTheContentScaleAndTheFadeCoverCloses) {
  ASSERT_FLOAT_EQ(loop->stage().contentScaleFactor(), 1.5f);
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); })) << at();
  TextureProvider* textures = TextureProvider::Instance();
  ASSERT_NE(textures, nullptr);
  EXPECT_FLOAT_EQ(textures->scaleFactor(), 1.5f);
  auto atlas = textures->getAtlas(AtlasID::RACING);
  ASSERT_TRUE(atlas);
  auto button = textures->getImage(AtlasID::RACING, "button");
  auto texture = textures->getTexture(AtlasID::RACING, "button");
  ASSERT_TRUE(button && texture);
  // The texture is in points (pixels / 1.5); the image brings it back to
  // its pixel size in stage units.
  EXPECT_NEAR(button->width(), texture->width() * 1.5f, 0.01f);

  ASSERT_NE(FullScreenUI::instance(), nullptr) << "the game fades in from black";
  ASSERT_TRUE(runUntil([&] { return FullScreenUI::instance() == nullptr; }, FullScreenUI::FADE_SECONDS + 2))
      << "the cover stayed after its fade";
}

// Each segment type's pool of track meshes draws the picture named after the
// type, whatever its "tile" names.
TEST(WarmUpMeshPools, TrackMeshesUseTheSegmentTypesOwnPicture) {
  platform::LoopDef def;
  def.headless = true;
  platform::Loop loop(def);
  TextureProvider::init({}, std::string(KESTRUN_ASSET_DIR) + "/img", 1);
  GameContext::init();
  auto& types = GameContext::Instance()->trackTypes();
  types.clear();
  types.push_back(std::make_shared<TrackSegmentDefinition>(nlohmann::json{{"type", "grass"}, {"tile", "street"}}));
  types.push_back(std::make_shared<TrackSegmentDefinition>(nlohmann::json{{"type", "snow"}}));
  TrackMeshPools::Instance().clear();
  WarmUpState::createMeshPools();
  for (const char* type : {"grass", "snow"}) {
    ASSERT_TRUE(TrackMeshPools::Instance().hasPool(type)) << type;
    TrackMeshPtr mesh = TrackMeshPools::Instance().getNextObjectFromPool(type);
    ASSERT_TRUE(mesh) << type;
    EXPECT_EQ(mesh->texture(), TextureProvider::Instance()->getTexture(AtlasID::RACING, type)) << type;
  }
  EXPECT_NE(TrackMeshPools::Instance().getNextObjectFromPool("grass")->texture(),
            TextureProvider::Instance()->getTexture(AtlasID::RACING, "street"));
  TrackMeshPools::Instance().clear();
  GameContext::destroyForTests();
  TextureProvider::destroyForTests();
}
