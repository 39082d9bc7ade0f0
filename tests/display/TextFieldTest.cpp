/*
 * Lays out short texts in a test bitmap font and compares the results with sums worked out by
 * hand. At size 20 the font gives 10 per plain letter or blank and 20 per line, and the expected
 * positions rest on that. The fixture registers the font under a name before each test and removes
 * it afterwards; a field finds it through the name in its format. The last test drives an editable
 * field through a stage, with injected touches, text and keys.
 */
#include <gtest/gtest.h>

#include "TestFont.h"
#include "platform/display/TextField.h"

using namespace platform;

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One opaque white RGBA page is enough: the tests measure layout and never look at the drawn
    // letters.
    std::vector<std::uint8_t> px(256 * 256 * 4, 255);
    auto tex = Texture::fromPixels(256, 256, px.data());
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(tex, testFontXml()), "mono");
  }
  // Registration goes through static calls, so without this the font would stay registered after
  // the fixture is gone.
  void TearDown() override { TextField::unregisterBitmapFont("mono"); }
};

struct AlignCase {
  HAlign h;
  VAlign v;
  float x, y;  // expected text bounds origin for "abcd" in 100 x 60 at size 20
};

TEST_F(TextFieldTest, AlignmentTable) {
  // "abcd" measures 40 x 20, so centring leaves (100 - 40) / 2 = 30 and (60 - 20) / 2 = 20, while
  // right and bottom leave 60 and 40.
  const AlignCase cases[] = {{HAlign::Left, VAlign::Top, 0, 0},
                             {HAlign::Center, VAlign::Center, 30, 20},
                             {HAlign::Right, VAlign::Bottom, 60, 40},
                             {HAlign::Center, VAlign::Top, 30, 0},
                             {HAlign::Left, VAlign::Bottom, 0, 40}};
  for (const AlignCase& c : cases) {
    TextField tf(100, 60, "abcd", {"mono", 20, 0xFFFFFF, c.h, c.v});
    Rectangle b = tf.textBounds();
    EXPECT_FLOAT_EQ(b.x, c.x);
    EXPECT_FLOAT_EQ(b.y, c.y);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 20);
    ASSERT_EQ(tf.glyphs().size(), 4u);
    // The bounds begin at the top of the line, but the glyph itself sits 2 lower at size 20.
    EXPECT_FLOAT_EQ(tf.glyphs()[0].y, c.y + 2);  // yoffset
  }
}

TEST_F(TextFieldTest, WrapsWordsAtTheWidthAndScalesWithSize) {
  TextField tf(60, 100, "ab cd efgh", {"mono", 20, 0xFFFFFF, HAlign::Left, VAlign::Top});
  // "ab cd" is 50 wide, "efgh" goes to the second line.
  EXPECT_FLOAT_EQ(tf.textBounds().height, 40);
  const auto& g = tf.glyphs();
  // Blanks take up width but yield no glyph: ten characters give eight glyphs, and index 4 is the
  // "e" that opens the second line. Its y is one line of 20 plus the glyph offset of 2.
  ASSERT_EQ(g.size(), 8u);
  EXPECT_FLOAT_EQ(g[4].x, 0);
  EXPECT_FLOAT_EQ(g[4].y, 22);
  tf.setWordWrap(false);  // one line of 100 in 60: set at 0.6 of the size
  EXPECT_NEAR(tf.textBounds().height, 12, 0.1);
  tf.setFontSize(10);  // half size: glyphs 5 wide
  // At 5 per character the ten characters need 50 of the 60, so wrapping is on again but has
  // nothing to break.
  tf.setWordWrap(true);
  EXPECT_FLOAT_EQ(tf.textBounds().width, 50);
  EXPECT_FLOAT_EQ(tf.textBounds().height, 10);
}

// Lines break only at blanks or the text's own line breaks; a text that
// does not fit its box (a word wider than it, more lines than it holds) is
// set smaller until it fits, whole, inside the box.
struct FitCase {
  const char* what;
  int w, h;
  const char* text;
  bool wrap;
  std::vector<std::string> lines;  // as laid out
  bool shrunk;
};

TEST_F(TextFieldTest, TextsBreakAtBlanksOnlyAndShrinkToStayInTheirBox) {
  // The sizes are chosen so that shrinking leaves the breaks alone. "ab cd ef gh" makes two lines,
  // 40 tall in a box of 30, which fit at size 15; there "ab cd ef" would still need 8 * 7.5 = 60
  // of the 50 available, so the break stays.
  const FitCase cases[] = {
      {"fits as it is", 100, 60, "ab cd", true, {"ab cd"}, false},
      {"wraps at the blank", 60, 60, "ab cd efgh", true, {"ab cd", "efgh"}, false},
      {"a long word shrinks, never splits", 30, 100, "abcdefg", true, {"abcdefg"}, true},
      {"a long word among short ones", 40, 100, "ab abcdefg cd", true, {"ab", "abcdefg", "cd"}, true},
      {"too many lines for the height", 50, 30, "ab cd ef gh", true, {"ab cd", "ef gh"}, true},
      {"own line breaks stay", 100, 100, "ab\ncd", true, {"ab", "cd"}, false},
      {"one line too wide", 40, 30, "ab cd ef", false, {"ab cd ef"}, true},
      {"blanks at a break are left out", 50, 60, "abcd   efgh", true, {"abcd", "efgh"}, false},
  };
  for (const FitCase& c : cases) {
    TextField tf(c.w, c.h, c.text, {"mono", 20, 0xFFFFFF, HAlign::Center, VAlign::Center});
    tf.setWordWrap(c.wrap);
    const std::vector<int> cps = decodeUtf8(c.text);
    std::vector<std::string> got;
    // The line ranges are applied as byte offsets, which suits these texts because they are plain
    // ASCII, one byte per character.
    for (const TextLine& l : tf.lines())
      got.emplace_back(std::string(c.text).substr(static_cast<size_t>(l.begin), static_cast<size_t>(l.end - l.begin)));
    EXPECT_EQ(got, c.lines) << c.what;
    EXPECT_EQ(tf.fittedSize() < 20, c.shrunk) << c.what << ": " << tf.fittedSize();
    const Rectangle ink = tf.inkBounds();
    // Half a unit of slack on each side allows for rounding in the fitted size and glyph
    // positions.
    EXPECT_GE(ink.x, -0.5f) << c.what;
    EXPECT_GE(ink.y, -0.5f) << c.what;
    EXPECT_LE(ink.x + ink.width, c.w + 0.5f) << c.what;
    EXPECT_LE(ink.y + ink.height, c.h + 0.5f) << c.what;
    // A shrunk text is as large as it can be: a little larger would not fit.
    if (c.shrunk) {
      // The floor is 0.8 of the size at which the whole text would fit on a single line. "abcdefg"
      // in 30 fits at 20 * 30 / 70 = 8.57, so anything above 6.86 passes. For texts of several
      // lines the floor is looser, as their longest line is shorter than the text.
      EXPECT_GT(tf.fittedSize(),
                20 * 0.8f * std::min(1.0f, c.w / (10.0f * static_cast<float>(std::string(c.text).size()))))
          << c.what;
    }
  }
}

TEST_F(TextFieldTest, NewlinesKerningUnknownFontAndBox) {
  TextField tf(100, 100, "a\nbb", {"mono", 20, 0xFFFFFF, HAlign::Right, VAlign::Top});
  // The line break itself yields no glyph. Each line is aligned on its own: "a" starts at 100 - 10
  // and "bb" at 100 - 20.
  ASSERT_EQ(tf.glyphs().size(), 3u);
  EXPECT_FLOAT_EQ(tf.glyphs()[0].x, 90);
  EXPECT_FLOAT_EQ(tf.glyphs()[1].x, 80);
  TextField kern(100, 20, "AV", {"mono", 20, 0xFFFFFF, HAlign::Left, VAlign::Top});
  // Kerning pulls the "V" 2 closer than the usual advance of 10.
  EXPECT_FLOAT_EQ(kern.glyphs()[1].x, 8);
  // An unregistered font name leaves the field without glyphs instead of failing.
  TextField none(50, 20, "x", {"nofont", 20});
  EXPECT_TRUE(none.glyphs().empty());
  EXPECT_FALSE(tf.touchable());
  // Setting the width resizes the layout box, rounded to a whole number, so both getters report
  // 121.
  tf.setWidth(120.6f);
  EXPECT_EQ(tf.boxWidth(), 121);
  EXPECT_FLOAT_EQ(tf.width(), 121);
}

#include "platform/display/Stage.h"
#include "platform/display/TextInput.h"

TEST_F(TextFieldTest, TextInputTakesFocusTypesAndLimits) {
  auto stage = std::make_shared<Stage>();
  auto input = std::make_shared<TextInput>(200, 40, TextFormat{"mono", 20});
  input->setPosition(100, 100);
  stage->addChild(input);
  // The limit counts characters, not bytes: the full text below is five characters in six bytes.
  input->setMaxChars(5);
  std::vector<std::string> changes;
  std::string entered;
  input->onChange = [&](const std::string& t) { changes.push_back(t); };
  input->onEnter = [&](const std::string& t) { entered = t; };
  stage->injectText("ignored");  // not focused yet
  // The input covers 100 to 300 across and 100 to 140 down, so this tap lands inside it.
  stage->injectTouch(1, TouchPhase::Began, 150, 120);
  stage->injectTouch(1, TouchPhase::Ended, 150, 120);
  EXPECT_TRUE(input->hasFocus());
  stage->injectText("ab");
  stage->injectText("c\xC3\xA4xyz");  // "cäxyz": only "cäx" fits
  EXPECT_EQ(input->text(), "abc\xC3\xA4x");
  stage->injectKey(true, {KeyCode::BACKSPACE});
  stage->injectKey(true, {KeyCode::BACKSPACE});  // a whole two-byte letter
  EXPECT_EQ(input->text(), "abc");
  stage->injectKey(true, {KeyCode::ENTER});
  EXPECT_EQ(entered, "abc");
  // Two typed strings and two backspaces make four reports, one per injection however many letters
  // it brings. Enter and the text sent without focus add none.
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(input->field()->text(), "abc");
  stage->injectTouch(1, TouchPhase::Began, 800, 500);  // elsewhere
  stage->injectTouch(1, TouchPhase::Ended, 800, 500);
  EXPECT_FALSE(input->hasFocus());
  stage->injectText("q");
  EXPECT_EQ(input->text(), "abc");
}
