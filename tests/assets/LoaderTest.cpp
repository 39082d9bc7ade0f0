/*
 * Loads the generated img folder through the game's loader, checks the atlases, then builds a font
 * from either glyph sheet and lays out German text with it. Queueing the folder has to come before
 * loadQueue, and the lookups need both.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFiles.h"
#include "platform/display/AssetLoader.h"
#include "platform/display/BitmapFont.h"

using namespace assetfiles;

// The game's own loader reads the generated folder: five atlases and the font.
TEST(LoaderTest, GameLoaderTakesEveryAtlasAndBuildsBothFonts) {
  platform::AssetLoader loader(1, true);
  loader.enqueueFolder((outDir() / "img").string());
  loader.loadQueue({});
  for (const std::string& id : atlasIds()) {
    auto atlas = loader.getAtlas(id);
    ASSERT_TRUE(atlas) << id;
    EXPECT_TRUE(atlas->hasTexture("missinggfx")) << id;
  }
  std::string xml = loader.getText("vantgarde");
  ASSERT_FALSE(xml.empty());
  auto ingame = loader.getAtlas("ingame");
  for (const char* sheet : {"vantgarde_0", "vantgarde_1"}) {
    platform::BitmapFont font(ingame->getTexture(sheet), xml);
    ASSERT_TRUE(font.valid()) << sheet;
    EXPECT_FLOAT_EQ(font.size(), 48);
    // Decoding first turns ü or € into one code point, so a single glyph is looked up instead of
    // the separate bytes of its UTF-8 form.
    for (int c : platform::decodeUtf8("Lade deine Rennstrecke! Rückwärtssalto, Größe 5 €"))
      EXPECT_TRUE(font.getChar(c)) << sheet << " has no glyph " << c;
    auto glyphs = font.layout("Hey Jörg", 400, 100, 24, platform::HAlign::Center, platform::VAlign::Center, false);
    EXPECT_EQ(glyphs.size(), 7u);  // the space places no glyph
  }
}
