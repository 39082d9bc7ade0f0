/*
 * Checks the bitmap font's XML description against the two glyph sheets in the ingame atlas.
 * elements() pulls the attributes out with regular expressions, and the test then compares page
 * size, glyph boxes and the covered characters.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "AssetFiles.h"

using namespace assetfiles;

namespace {

// Attributes of every element of one tag name in the AngelCode XML text.
std::vector<std::map<std::string, std::string>> elements(const std::string& xml, const std::string& tag) {
  std::vector<std::map<std::string, std::string>> out;
  // The whitespace required after the tag keeps "char" from matching the <chars> element and
  // "page" from matching <pages>.
  std::regex element("<" + tag + "\\s([^>]*)/?>");
  std::regex attribute("(\\w+)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it) {
    std::map<std::string, std::string> attrs;
    // Copied into a string because the attribute iterator keeps pointing into the text it
    // searches.
    std::string body = (*it)[1];
    for (auto a = std::sregex_iterator(body.begin(), body.end(), attribute); a != std::sregex_iterator(); ++a)
      attrs[(*a)[1]] = (*a)[2];
    out.push_back(attrs);
  }
  return out;
}

}  // namespace

TEST(FontTest, GlyphsLieInsideBothGlyphImages) {
  std::string xml = readText(outDir() / "img" / "vantgarde.fnt");
  ASSERT_FALSE(xml.empty());
  auto common = elements(xml, "common");
  ASSERT_EQ(common.size(), 1u);
  auto pages = elements(xml, "page");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]["file"], "vantgarde_0");
  EXPECT_EQ(common[0]["pages"], "1");
  // A missing attribute reads as an empty string, on which stoi throws and so fails the test.
  int scaleW = std::stoi(common[0]["scaleW"]), scaleH = std::stoi(common[0]["scaleH"]);
  EXPECT_GT(std::stoi(common[0]["lineHeight"]), 0);
  EXPECT_GT(std::stoi(common[0]["base"]), 0);

  nlohmann::json frames = atlas("ingame")["frames"];
  // Both sheets must have the page size, since one set of glyph boxes is used for the two of them.
  for (const char* sheet : {"vantgarde_0", "vantgarde_1"}) {
    ASSERT_TRUE(frames.contains(sheet)) << sheet;
    EXPECT_EQ(frames[sheet]["w"], scaleW) << sheet;
    EXPECT_EQ(frames[sheet]["h"], scaleH) << sheet;
  }
  auto chars = elements(xml, "char");
  ASSERT_FALSE(chars.empty());
  std::set<int> ids;
  for (auto& c : chars) {
    int id = std::stoi(c["id"]), x = std::stoi(c["x"]), y = std::stoi(c["y"]);
    int w = std::stoi(c["width"]), h = std::stoi(c["height"]);
    // insert() reports false in second when the id was already there.
    EXPECT_TRUE(ids.insert(id).second) << "glyph listed twice: " << id;
    EXPECT_GE(x, 0) << id;
    EXPECT_GE(y, 0) << id;
    EXPECT_LE(x + w, scaleW) << id;
    EXPECT_LE(y + h, scaleH) << id;
    EXPECT_GT(std::stoi(c["xadvance"]), 0) << id;
    EXPECT_EQ(c["page"], "0") << id;
  }
  // Printable ASCII, from space (32) to tilde (126).
  for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << "missing ASCII " << c;
  // German umlauts in both cases, sharp s, e acute and the euro sign.
  for (int c : {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF, 0xE9, 0x20AC})
    EXPECT_TRUE(ids.count(c)) << "missing U+" << std::hex << c;
}
