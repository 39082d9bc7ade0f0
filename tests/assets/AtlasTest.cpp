/*
 * Checks the generated texture atlases against their own descriptors, against the name lists in
 * assets/names and against fixed frame names. The tests read the files through the assetfiles
 * helpers and share no state, so each loads the descriptors again. An ASSERT inside a loop ends
 * the whole test at the first bad atlas, while an EXPECT lets it go on to report more.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AssetFiles.h"

using namespace assetfiles;

TEST(AtlasTest, EveryAtlasHasADescriptorAndAPowerOfTwoPage) {
  for (const std::string& id : atlasIds()) {
    SCOPED_TRACE(id);
    nlohmann::json desc = atlas(id);
    ASSERT_TRUE(desc.is_object());
    // The defaults given to value() turn a missing key into a failed comparison instead of an
    // exception.
    EXPECT_EQ(desc.value("atlas", ""), id);
    EXPECT_EQ(desc.value("image", ""), id + ".png");
    PngSize png = pngSize(outDir() / "img" / desc.value("image", ""));
    ASSERT_TRUE(png.ok);
    EXPECT_TRUE(isPowerOfTwo(png.width));
    EXPECT_TRUE(isPowerOfTwo(png.height));
    EXPECT_LE(png.width, 4096u);
    EXPECT_LE(png.height, 4096u);
    EXPECT_EQ(desc.value("width", 0u), png.width);
    EXPECT_EQ(desc.value("height", 0u), png.height);
    // On this non-const object a missing "frames" key is created as null, so the check fails
    // cleanly rather than throwing.
    ASSERT_TRUE(desc["frames"].is_object());
    EXPECT_TRUE(desc["frames"].contains("missinggfx"));
  }
}

// Tests each frame against the page and then each pair of frames once, so the work grows with the
// square of the frame count.
TEST(AtlasTest, FramesLieInsideTheirPageWithoutOverlapping) {
  for (const std::string& id : atlasIds()) {
    SCOPED_TRACE(id);
    nlohmann::json desc = atlas(id);
    ASSERT_TRUE(desc.is_object());
    int pageW = desc["width"], pageH = desc["height"];
    struct R {
      int x, y, w, h;
      std::string name;
    };
    std::vector<R> rects;
    for (auto& [name, f] : desc["frames"].items()) {
      R r{f["x"], f["y"], f["w"], f["h"], name};
      EXPECT_GT(r.w, 0) << name;
      EXPECT_GT(r.h, 0) << name;
      EXPECT_GE(r.x, 0) << name;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.x + r.w, pageW) << name;
      EXPECT_LE(r.y + r.h, pageH) << name;
      // untrimmed pictures: the logical frame is the region itself
      EXPECT_EQ(f["fx"], 0) << name;
      EXPECT_EQ(f["fy"], 0) << name;
      EXPECT_EQ(f["fw"], r.w) << name;
      EXPECT_EQ(f["fh"], r.h) << name;
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const R &a = rects[i], &b = rects[j];
        // Two frames are apart when one ends at or before the start of the other on either axis.
        // Touching edges pass: x 0 with width 10 is clear of a frame at x 10, but overlaps one at
        // x 9 if their rows meet too.
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
      }
  }
}

TEST(AtlasTest, EveryListedNameExistsInItsAtlasAtItsListedSize) {
  std::map<std::string, nlohmann::json> atlases;
  // A descriptor that cannot be read is stored as a discarded value, so its atlas name still
  // counts as known below.
  for (const std::string& id : atlasIds()) atlases[id] = atlas(id);
  std::vector<ListedImage> listed = listedImages();
  ASSERT_FALSE(listed.empty());
  for (const ListedImage& img : listed) {
    SCOPED_TRACE(img.where);
    ASSERT_TRUE(atlases.count(img.atlas)) << "unknown atlas " << img.atlas;
    const nlohmann::json& frames = atlases[img.atlas]["frames"];
    ASSERT_TRUE(frames.contains(img.name)) << img.name << " missing in " << img.atlas;
    // Width stays 0 when the list line gives no usable size; then only the name's presence is
    // checked.
    if (img.width > 0) {
      // a name listed twice is drawn once, at its first listed size
      bool first = true;
      for (const ListedImage& other : listed) {
        // Compares addresses to stop at the entry itself, so only earlier listings count. This
        // needs both loops to take references into the same vector; a copy would never match.
        if (&other == &img) break;
        if (other.atlas == img.atlas && other.name == img.name) first = false;
      }
      if (first) {
        EXPECT_EQ(frames[img.name]["w"], img.width) << img.name;
        EXPECT_EQ(frames[img.name]["h"], img.height) << img.name;
      }
    }
  }
}

// The frames the pooled clips, the font and the layout ask for by name.
TEST(AtlasTest, ClipFramesAndFixedPicturesArePresent) {
  // A numbered run of frames, both ends included: prefix "tier" from 1 to 4 asks for tier1 to
  // tier4. An empty prefix asks for the bare numbers, "1" to "5".
  struct Family {
    std::string atlas, prefix;
    int first, last;
  };
  const std::vector<Family> families = {
      {"ingame", "coinani_", 1, 8},    {"ingame", "coinani_5_", 1, 8},     {"ingame", "boostani_", 1, 7},
      {"ingame", "boostani_m_", 1, 7}, {"ingame", "boostani_g_", 1, 7},    {"ingame", "gravity", 1, 11},
      {"ingame", "heat", 1, 5},        {"ingame", "rbuilding", 1, 10},     {"ingame", "orb", 1, 3},
      {"ingame", "thunder", 1, 7},     {"ingame", "rtrigger", 1, 5},       {"ingame", "", 1, 5},
      {"carsingame", "drone0", 1, 5},  {"carsingame", "superspeed", 1, 4}, {"gui", "levelup", 1, 11},
      {"gui", "tier", 1, 4},
  };
  const std::vector<std::pair<std::string, std::string>> singles = {
      {"ingame", "vantgarde_0"}, {"ingame", "vantgarde_1"},
      {"ingame", "button"},      {"ingame", "street"},
      {"ingame", "grass"},       {"ingame", "dirt"},
      {"ingame", "snow"},        {"ingame", "ice"},
      {"ingame", "prem"},        {"carsingame", "beamtype2w4"},
      {"gui", "mechanic_happy"}, {"gui", "mechanic_eyes_closed"},
      {"gui", "panelblue"},      {"gui", "panelblack"},
      {"gui", "panelyellow"},    {"misc", "splashon"},
      {"misc", "splashoff"},     {"tutorial", "tut_orbs2"},
  };
  std::map<std::string, nlohmann::json> frames;
  for (const std::string& id : atlasIds()) frames[id] = atlas(id)["frames"];
  for (const Family& f : families)
    for (int i = f.first; i <= f.last; ++i) {
      std::string name = f.prefix + std::to_string(i);
      EXPECT_TRUE(frames[f.atlas].contains(name)) << name << " in " << f.atlas;
    }
  for (const auto& [id, name] : singles) EXPECT_TRUE(frames[id].contains(name)) << name << " in " << id;
  // nine-slice panels: 15 px corners around a 2 px centre
  EXPECT_EQ(frames["gui"]["panelblue"]["w"], 32);
  EXPECT_EQ(frames["gui"]["panelblue"]["h"], 32);
}
