/*
 * Decodes the atlas pages to raw RGBA and inspects the pixels inside the frames that the atlas
 * data names. The first test asks for visible pixels in the pictures, the second for the exact
 * colours of the two glyph sheets and of the fallback picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "platform/display/ImageFile.h"

using namespace assetfiles;

namespace {

struct Page {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Rows follow one another without padding, four bytes to a pixel: at width 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92. There is no range check, so x and y must lie inside the
  // page.
  const std::uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

Page readPage(const std::string& id) {
  Page p;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(platform::readImageFile((outDir() / "img" / (id + ".png")).string(), p.width, p.height, p.rgba, error))
      << error;
  return p;
}

}  // namespace

// Every picture shows something (only the invisible tap area is meant to be clear).
TEST(PixelTest, EveryPictureHasVisiblePixels) {
  for (const std::string& id : atlasIds()) {
    Page page = readPage(id);
    ASSERT_FALSE(page.rgba.empty()) << id;
    const auto sheet = atlas(id);  // kept: the loop walks into it
    for (auto& [name, f] : sheet["frames"].items()) {
      if (name == "area") continue;
      int visible = 0;
      // The comparison adds 1 for a pixel whose alpha is above 32, so a faint haze does not count
      // as visible.
      for (int y = f["y"]; y < int(f["y"]) + int(f["h"]); ++y)
        for (int x = f["x"]; x < int(f["x"]) + int(f["w"]); ++x) visible += page.at(x, y)[3] > 32;
      EXPECT_GT(visible, 0) << name << " in " << id << " is empty";
    }
  }
}

TEST(PixelTest, GlyphSheetsAreWhiteAndBlackAndTheFallbackIsMagenta) {
  Page page = readPage("ingame");
  nlohmann::json frames = atlas("ingame")["frames"];
  struct Sheet {
    const char* name;
    int expected;
  };
  for (Sheet s : {Sheet{"vantgarde_0", 255}, Sheet{"vantgarde_1", 0}}) {
    const nlohmann::json& f = frames[s.name];
    int solid = 0;
    for (int y = f["y"]; y < int(f["y"]) + int(f["h"]); ++y)
      for (int x = f["x"]; x < int(f["x"]) + int(f["w"]); ++x) {
        const std::uint8_t* px = page.at(x, y);
        if (px[3] < 250) continue;  // edges carry anti-aliasing
        ++solid;
        EXPECT_NEAR(px[0], s.expected, 2) << s.name;
        EXPECT_NEAR(px[1], s.expected, 2) << s.name;
        EXPECT_NEAR(px[2], s.expected, 2) << s.name;
      }
    // Without this count an empty sheet would pass, since the colour checks above skip pixels that
    // are not nearly opaque.
    EXPECT_GT(solid, 1000) << s.name;
  }
  const nlohmann::json& m = frames["missinggfx"];
  const std::uint8_t* px = page.at(int(m["x"]) + 12, int(m["y"]) + 4);  // the second check of the first row
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 255);
}
