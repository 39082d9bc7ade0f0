/*
 * Checks how named regions of a texture page are cut, measured and drawn. One JSON descriptor
 * serves both the atlas test, which parses it directly, and the loader test, which writes it to a
 * temporary folder and reads it back. Sizes come out in points, that is pixels divided by the
 * texture's scale, while regions and texture coordinates refer to the root page. The tiling test
 * counts vertices in a backend that keeps statistics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/AssetLoader.h"
#include "platform/display/Image.h"
#include "platform/display/ImageFile.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TiledImage.h"
#include "platform/display/NullBackend.h"
#include "platform/display/Stage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// All numbers are page pixels. x, y, w, h is the area cut from the page; fx, fy, fw, fh describe
// the untrimmed frame, so coin_01 stores 8 x 8 pixels of a 16 x 12 picture. coin_02 has no frame
// keys.
const char* kDescriptor = R"({"atlas": "misc", "image": "misc.png", "width": 64, "height": 32,
  "frames": {"missinggfx": {"x":0,"y":0,"w":16,"h":16,"fx":0,"fy":0,"fw":16,"fh":16},
             "coin_01": {"x":16,"y":0,"w":8,"h":8,"fx":4,"fy":2,"fw":16,"fh":12},
             "coin_02": {"x":24,"y":0,"w":8,"h":8}}})";
}

TEST(TextureAtlas, RegionsFramesAndPrefixes) {
  std::vector<std::uint8_t> px(64 * 32 * 4, 255);
  auto page = Texture::fromPixels(64, 32, px.data(), 2);  // drawn at scale 2
  auto atlas = TextureAtlas::fromJson(page, kDescriptor);
  EXPECT_EQ(atlas->id(), "misc");
  auto missing = atlas->getTexture("missinggfx");
  ASSERT_TRUE(missing);
  EXPECT_FLOAT_EQ(missing->width(), 8);  // points
  EXPECT_EQ(missing->root(), page->root());
  auto coin = atlas->getTexture("coin_01");
  EXPECT_TRUE(coin->hasFrame());
  // The frame sets the size, not the stored area: 16 / 2 = 8 and 12 / 2 = 6, where the area alone
  // would give 4 x 4.
  EXPECT_FLOAT_EQ(coin->width(), 8);
  EXPECT_FLOAT_EQ(coin->height(), 6);
  EXPECT_FLOAT_EQ(coin->frameX(), 2);
  // Texture coordinates are fractions of the page in pixels, so the scale of 2 drops out.
  Rectangle uv = coin->uvRect();
  EXPECT_FLOAT_EQ(uv.x, 16.0f / 64);
  EXPECT_FLOAT_EQ(uv.width, 8.0f / 64);
  EXPECT_EQ(atlas->getNames("coin_"), (std::vector<std::string>{"coin_01", "coin_02"}));
  EXPECT_EQ(atlas->getTexture("nope"), nullptr);
  // A trimmed image is as big as its frame.
  Image img(coin);
  EXPECT_FLOAT_EQ(img.width(), 8);
  EXPECT_FLOAT_EQ(img.height(), 6);
  // Bad descriptors log and give an empty atlas.
  EXPECT_TRUE(TextureAtlas::fromJson(page, "{not json")->getNames().empty());
}

TEST(TextureAtlas, SubTextureOfSubTexture) {
  std::vector<std::uint8_t> px(100 * 100 * 4, 255);
  auto page = Texture::fromPixels(100, 100, px.data());
  auto panel = Texture::fromTexture(page, {20, 30, 40, 40});
  auto corner = Texture::fromTexture(panel, {10, 10, 10, 10});  // nine-slice piece
  // Offsets add up through the parents, 20 + 10 and 30 + 10, so the region is relative to the root
  // page and not to the panel.
  EXPECT_EQ(corner->region(), (Rectangle{30, 40, 10, 10}));
  EXPECT_EQ(corner->root(), page->root());
}

TEST(AssetLoader, LoadsEveryAtlasOfAFolderAtAScale) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::uint8_t> px(64 * 32 * 4, 200);
  ASSERT_TRUE(writePngFile((dir / "misc.png").string(), 64, 32, px.data()));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader reads it.
  std::ofstream(dir / "misc.json") << kDescriptor;
  std::ofstream(dir / "font.fnt") << "<font></font>";
  AssetLoader loader(2, true);
  loader.enqueueFolder(dir.string());
  std::vector<float> progress;
  loader.loadQueue([&](float p) { progress.push_back(p); });
  // Three files give two progress calls, and the last one is exactly 1.
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(progress.size(), 2u);
  ASSERT_TRUE(loader.getAtlas("misc"));
  // A region is found by its own name, without saying which atlas holds it.
  auto t = loader.getTexture("missinggfx");
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(t->width(), 8);
  EXPECT_TRUE(t->mipmaps());
  EXPECT_EQ(loader.getText("font"), "<font></font>");
  fs::remove_all(dir);
}

TEST(TiledImage, RepeatsWithOffsetCutAtEdges) {
  NullBackend backend;
  std::vector<std::uint8_t> px(32 * 32 * 4, 255);
  auto page = Texture::fromPixels(32, 32, px.data());
  // The tile is a part of a larger page, so texture wrapping could not repeat it; each repeat is a
  // quad of four vertices.
  auto tile = Texture::fromTexture(page, {0, 0, 10, 10});
  auto stage = std::make_shared<Stage>();
  auto tiled = std::make_shared<TiledImage>(tile, 30, 10);
  stage->addChild(tiled);
  stage->draw(backend);
  EXPECT_EQ(backend.stats().vertices, 12);  // three whole tiles
  // The counts add up over draws; without the reset the second check would see 12 + 16.
  backend.resetStats();
  // The 30 wide strip now splits into 5 + 10 + 10 + 5.
  tiled->setOffset(5, 0);  // the pattern slides: four tiles, two cut
  stage->draw(backend);
  EXPECT_EQ(backend.stats().vertices, 16);
  EXPECT_EQ(backend.stats().drawCalls, 1);
}
