/*
 * Checks atlas loading, texture look-up, fallbacks and font registration against small atlases
 * written to a temporary folder. load() writes the files, discards the provider singleton and
 * initialises a new one from that folder, so a test calls it before tp(). Log lines are captured,
 * because the number of fallback messages reveals what is cached. The last test runs without the
 * fixture and checks the generated assets instead, if they exist.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"
#include "TestSupport.h"
#include "core/logging/Logger.h"
#include "platform/display/ImageFile.h"
#include "platform/display/TextField.h"
#include "sfx/SoundContext.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

using testsupport::TempFolder;

namespace {

// Writes a plain PNG of w * h pixels, four bytes each, and the JSON that describes its frames.
// ASSERT_TRUE returns from this function alone, so after a failed PNG the JSON is not written but
// the caller goes on.
void writeAtlas(const TempFolder& dir, const std::string& id, int w, int h, const std::string& frames) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 128);
  ASSERT_TRUE(platform::writePngFile((dir.path() / (id + ".png")).string(), w, h, px.data()));
  dir.write(id + ".json", R"({"atlas": ")" + id + R"(", "image": ")" + id + R"(.png", "width": )" + std::to_string(w) +
                              R"(, "height": )" + std::to_string(h) + R"(, "frames": {)" + frames + "}}");
}

// Returns one entry of the "frames" object without a trailing comma, so callers join several
// entries themselves. fw and fh repeat w and h, and the offsets are zero.
std::string frame(const std::string& name, int x, int y, int w, int h) {
  return "\"" + name + "\": {\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
         ",\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) +
         ",\"fx\":0,\"fy\":0,\"fw\":" + std::to_string(w) + ",\"fh\":" + std::to_string(h) + "}";
}

// Members are destroyed after the destructor body has run, so the provider goes first, while the
// virtual clock, the log capture and the folder still exist.
struct TextureProviderTest : ::testing::Test {
  VirtualTime time;
  LogCapture log;
  TempFolder dir;
  bool ready = false;
  void load(float scale) {
    writeAtlas(dir, "ingame", 1024, 512,
               frame("pic", 256, 128, 128, 64) + "," + frame("missinggfx", 0, 0, 16, 16) + "," +
                   frame("vantgarde_0", 512, 0, 64, 64) + "," + frame("vantgarde_1", 576, 0, 64, 64));
    writeAtlas(dir, "gui", 64, 64, frame("pic", 0, 0, 32, 32));  // lacks the fallback
    // The page's file is "vantgarde_0", the name of a frame in the ingame atlas above and not of a
    // picture in the folder.
    dir.write("vantgarde.fnt",
              R"(<font><info face="v" size="32"/><common lineHeight="36" base="28" scaleW="64" scaleH="64" pages="1"/>)"
              R"(<pages><page id="0" file="vantgarde_0"/></pages><chars count="1">)"
              R"(<char id="65" x="0" y="0" width="20" height="30" xoffset="0" yoffset="0" xadvance="22" page="0"/>)"
              R"(</chars></font>)");
    // Without this a second load() in the same test would meet the provider made by the first one.
    TextureProvider::destroyForTests();
    ready = false;
    TextureProvider::init([this] { ready = true; }, dir.path().string(), scale);
    // Checked right after init(), so the callback must have run before init() returned.
    EXPECT_TRUE(ready);
  }
  ~TextureProviderTest() override { TextureProvider::destroyForTests(); }
  TextureProvider& tp() { return *TextureProvider::Instance(); }
};

TEST_F(TextureProviderTest, UvRegionsAreFractionsOfTheAtlasAtAnyScale) {
  for (float scale : {1.0f, 2.0f}) {
    load(scale);
    // The frame at 256,128 of size 128 x 64 lies in an atlas of 1024 x 512: 256/1024 and 128/512
    // give 0.25, 128/1024 and 64/512 give 0.125. The scale must not enter into it.
    platform::Rectangle uv = tp().getTextureUVRegion(AtlasID::RACING, "pic");
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.125f);
    EXPECT_FLOAT_EQ(uv.height, 0.125f);
    auto image = tp().getImage(AtlasID::RACING, "pic");
    EXPECT_FLOAT_EQ(image->width(), 128);  // a texture pixel shows as one stage unit
  }
}

TEST_F(TextureProviderTest, ImagesShareTheCachedTextureAndFontsAreRegistered) {
  load(1);
  auto a = tp().getImage(AtlasID::RACING, "pic");
  auto b = tp().getImage(AtlasID::RACING, "pic");
  // Two calls give two image objects, so one can be moved without the other, but both draw the
  // same texture.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_NE(tp().getImage(AtlasID::UI, "pic")->texture(), a->texture());  // same name, other atlas
  EXPECT_TRUE(platform::TextField::getBitmapFont("shocks"));
  EXPECT_TRUE(platform::TextField::getBitmapFont("shocks_black"));
}

TEST_F(TextureProviderTest, MissingNamesFallBackWithOneLogLinePerLookUp) {
  load(1);
  const std::string line = "no image for ---nothere--- in texture atlas ingame setting fallback image";
  auto fallback = tp().getTexture(AtlasID::RACING, "missinggfx");
  EXPECT_EQ(tp().getImage(AtlasID::RACING, "nothere")->texture(), fallback);
  EXPECT_EQ(tp().getImage(AtlasID::RACING, "nothere")->texture(), fallback);
  EXPECT_EQ(log.count(line), 1);  // images are cached
  EXPECT_EQ(tp().getTexture(AtlasID::RACING, "nothere"), fallback);
  tp().getTextureUVRegion(AtlasID::RACING, "nothere");
  // One line came from the two getImage() calls together, one from getTexture() and one from
  // getTextureUVRegion().
  EXPECT_EQ(log.count(line), 3);  // textures and regions keep no cache
  tp().flushTextureCash();
  // The flush emptied the image cache, so the name is looked up and reported again.
  tp().getImage(AtlasID::RACING, "nothere");
  EXPECT_EQ(log.count(line), 4);
}

TEST_F(TextureProviderTest, AtlasWithoutFallbackIsACrashReport) {
  load(1);
  // The gui atlas has neither the name nor "missinggfx", so there is nothing left to show and the
  // look-up throws.
  EXPECT_THROW(tp().getImage(AtlasID::UI, "nothere"), LogCrashError);
  EXPECT_TRUE(log.contains("missing fallback image! Atlas Id:gui / Imagepath: missinggfx"));
}

// The generated assets hold every picture the core asks for and the sounds.
TEST(GeneratedAssetsTest, CoreNamesFontsAndSoundsExist) {
  VirtualTime time;
  const std::filesystem::path assets = KESTRUN_ASSET_DIR;
  if (!std::filesystem::exists(assets / "img" / "ingame.json")) GTEST_SKIP() << "assets not generated";
  TextureProvider::destroyForTests();
  TextureProvider::init({}, (assets / "img").string(), 1);
  TextureProvider& tp = *TextureProvider::Instance();
  for (const char* id : {AtlasID::RACING, AtlasID::UI, AtlasID::CARS, AtlasID::TUTORIAL, AtlasID::MISC}) {
    ASSERT_TRUE(tp.getAtlas(id)) << id;
    EXPECT_TRUE(tp.getAtlas(id)->hasTexture("missinggfx")) << id;
  }
  std::ifstream names(std::filesystem::path(KESTRUN_TEST_DATA_DIR) / ".." / ".." / "assets" / "names" / "core.txt");
  std::string line;
  int checked = 0;
  while (std::getline(names, line)) {
    std::istringstream in(line);
    std::string atlas, name;
    // Takes the first two words as atlas and name. Blank lines and lines with a single word fail
    // to parse and are skipped like the # lines.
    if (!(in >> atlas >> name) || atlas[0] == '#') continue;
    EXPECT_TRUE(tp.getAtlas(atlas) && tp.getAtlas(atlas)->hasTexture(name)) << atlas << " " << name;
    ++checked;
  }
  // If the list could not be opened the loop would run zero times and the test would pass without
  // this check.
  EXPECT_GT(checked, 10);
  EXPECT_TRUE(platform::TextField::getBitmapFont("shocks"));
  std::size_t n = 0;
  // files() returns the start of the array and sets n to its length.
  const SoundContext::SoundFile* files = SoundContext::files(n);
  for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(std::filesystem::exists(assets / files[i].file)) << files[i].file;
  TextureProvider::destroyForTests();
}

}  // namespace
