#include <gtest/gtest.h>

#include "TestFont.h"
#include "platform/display/TextField.h"

using namespace platform;

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::uint8_t> px(256 * 256 * 4, 255);
    auto tex = Texture::fromPixels(256, 256, px.data());
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(tex, testFontXml()), "mono");
  }
  void TearDown() override { TextField::unregisterBitmapFont("mono"); }
};

struct AlignCase {
  HAlign h;
  VAlign v;
  float x, y;  // expected text bounds origin for "abcd" in 100 x 60 at size 20
};

TEST_F(TextFieldTest, AlignmentTable) {
  const AlignCase cases[] = {{HAlign::Left, VAlign::Top, 0, 0},        {HAlign::Center, VAlign::Center, 30, 20},
                             {HAlign::Right, VAlign::Bottom, 60, 40},  {HAlign::Center, VAlign::Top, 30, 0},
                             {HAlign::Left, VAlign::Bottom, 0, 40}};
  for (const AlignCase& c : cases) {
    TextField tf(100, 60, "abcd", {"mono", 20, 0xFFFFFF, c.h, c.v});
    Rectangle b = tf.textBounds();
    EXPECT_FLOAT_EQ(b.x, c.x);
    EXPECT_FLOAT_EQ(b.y, c.y);
    EXPECT_FLOAT_EQ(b.width, 40);
    EXPECT_FLOAT_EQ(b.height, 20);
    ASSERT_EQ(tf.glyphs().size(), 4u);
    EXPECT_FLOAT_EQ(tf.glyphs()[0].y, c.y + 2);  // yoffset
  }
}

TEST_F(TextFieldTest, WrapsWordsAtTheWidthAndScalesWithSize) {
  TextField tf(60, 100, "ab cd efgh", {"mono", 20, 0xFFFFFF, HAlign::Left, VAlign::Top});
  // "ab cd" is 50 wide, "efgh" goes to the second line.
  EXPECT_FLOAT_EQ(tf.textBounds().height, 40);
  const auto& g = tf.glyphs();
  ASSERT_EQ(g.size(), 8u);
  EXPECT_FLOAT_EQ(g[4].x, 0);
  EXPECT_FLOAT_EQ(g[4].y, 22);
  tf.setWordWrap(false);
  EXPECT_FLOAT_EQ(tf.textBounds().height, 20);
  tf.setFontSize(10);  // half size: glyphs 5 wide
  tf.setWordWrap(true);
  EXPECT_FLOAT_EQ(tf.textBounds().width, 50);
  EXPECT_FLOAT_EQ(tf.textBounds().height, 10);
  // A word longer than the width breaks inside it.
  TextField narrow(30, 100, "abcdefg", {"mono", 20, 0xFFFFFF, HAlign::Left, VAlign::Top});
  EXPECT_FLOAT_EQ(narrow.textBounds().height, 60);
}

TEST_F(TextFieldTest, NewlinesKerningUnknownFontAndBox) {
  TextField tf(100, 100, "a\nbb", {"mono", 20, 0xFFFFFF, HAlign::Right, VAlign::Top});
  ASSERT_EQ(tf.glyphs().size(), 3u);
  EXPECT_FLOAT_EQ(tf.glyphs()[0].x, 90);
  EXPECT_FLOAT_EQ(tf.glyphs()[1].x, 80);
  TextField kern(100, 20, "AV", {"mono", 20, 0xFFFFFF, HAlign::Left, VAlign::Top});
  EXPECT_FLOAT_EQ(kern.glyphs()[1].x, 8);
  TextField none(50, 20, "x", {"nofont", 20});
  EXPECT_TRUE(none.glyphs().empty());
  EXPECT_FALSE(tf.touchable());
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
  input->setMaxChars(5);
  std::vector<std::string> changes;
  std::string entered;
  input->onChange = [&](const std::string& t) { changes.push_back(t); };
  input->onEnter = [&](const std::string& t) { entered = t; };
  stage->injectText("ignored");  // not focused yet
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
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_EQ(input->field()->text(), "abc");
  stage->injectTouch(1, TouchPhase::Began, 800, 500);  // elsewhere
  stage->injectTouch(1, TouchPhase::Ended, 800, 500);
  EXPECT_FALSE(input->hasFocus());
  stage->injectText("q");
  EXPECT_EQ(input->text(), "abc");
}
