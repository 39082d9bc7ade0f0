/*
 * Checks how textures are looked up by atlas and name, when a lookup is served from the cache, and
 * what a missing name gives back. The provider is one shared instance, so each test begins by
 * flushing its cache; the cache sizes and log counts below hold only from that empty start.
 */
#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "support/UiFixture.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

using uitest::LogCapture;

class TextureProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ensureTextures();
    tp = TextureProvider::Instance();
    tp->flushTextureCash();
  }
  TextureProvider* tp = nullptr;
};

TEST_F(TextureProviderTest, ReadyCallbackRunsAndFontsAreRegistered) {
  bool ready = false;
  // The flag is read straight after the call, so with the textures already loaded the callback has
  // to run before init returns.
  TextureProvider::init([&] { ready = true; });
  EXPECT_TRUE(ready);
  EXPECT_NE(platform::TextField::getBitmapFont("shocks"), nullptr);
  EXPECT_NE(platform::TextField::getBitmapFont("shocks_black"), nullptr);
  EXPECT_NE(tp->getAtlas(AtlasID::MISC), nullptr);
}

TEST_F(TextureProviderTest, ImagesShareTheCachedTexture) {
  auto a = tp->getImage(AtlasID::RACING, "button");
  auto b = tp->getImage(AtlasID::RACING, "button");
  // Each call makes a new image, so one can be changed alone; only the texture behind them is
  // shared.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_FLOAT_EQ(a->width(), 120);
  EXPECT_EQ(tp->cacheSize(), 1u);
  // The same name in another atlas is its own entry.
  tp->getImage(AtlasID::UI, "infobadge");
  tp->getImage(AtlasID::RACING, "infobadge");
  EXPECT_EQ(tp->cacheSize(), 3u);
}

TEST_F(TextureProviderTest, MissingNameLogsAndFallsBack) {
  LogCapture log;
  const std::string line = "no image for ---nosuch--- in texture atlas gui setting fallback image";
  // Fetched under its own name first, so the fallbacks below are compared with a texture known to
  // exist.
  auto fallback = tp->getTexture(AtlasID::UI, "missinggfx");
  auto first = tp->getImage(AtlasID::UI, "nosuch");
  auto second = tp->getImage(AtlasID::UI, "nosuch");
  EXPECT_EQ(first->texture(), fallback);
  EXPECT_EQ(second->texture(), fallback);
  EXPECT_EQ(log.count(line), 1);  // images are cached: one line
  EXPECT_EQ(tp->getTexture(AtlasID::UI, "nosuch"), fallback);
  tp->getTextureUVRegion(AtlasID::UI, "nosuch");
  // One line from the images, one from getTexture and one from getTextureUVRegion make 3.
  EXPECT_EQ(log.count(line), 3);  // textures and regions log every time
  tp->flushTextureCash();
  tp->getImage(AtlasID::UI, "nosuch");
  EXPECT_EQ(log.count(line), 4);  // looked up again after the flush
}

TEST_F(TextureProviderTest, UVRegionIsAFractionOfThePage) {
  // The fixture packs "button" right after the 16-pixel fallback on a
  // 512 x 256 page.
  platform::Rectangle r = tp->getTextureUVRegion(AtlasID::RACING, "button");
  // The region starts after the 16-pixel fallback, 16 / 512 = 0.03125, and is 120 / 512 wide; x is
  // divided by the page width, y by its height.
  EXPECT_FLOAT_EQ(r.x, 16.0f / 512);
  EXPECT_FLOAT_EQ(r.y, 0);
  EXPECT_FLOAT_EQ(r.width, 120.0f / 512);
  EXPECT_FLOAT_EQ(r.height, 60.0f / 256);
}
