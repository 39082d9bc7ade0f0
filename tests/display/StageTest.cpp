#include <gtest/gtest.h>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Image.h"
#include "platform/display/NullBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

TEST(Stage, LogicalSizeFromAspectAndScaleFactor) {
  EXPECT_EQ(Stage::logicalHeightFor(1920, 1080), 540);
  EXPECT_EQ(Stage::logicalHeightFor(2340, 1080), 443);  // 960 / 2.1666 = 443.07
  EXPECT_EQ(Stage::logicalHeightFor(1024, 768), 720);
  auto stage = std::make_shared<Stage>(960, 540);
  Point resized;
  stage->addEventListener(DisplayEvents::RESIZE, [&](Event& e) { resized = e.dataAs<Point>(); });
  stage->setViewport({0, 0, 1920, 1080});
  EXPECT_FLOAT_EQ(stage->contentScaleFactor(), 2.0f);
  EXPECT_EQ(resized, (Point{1920, 1080}));
}

TEST(Stage, EnterFrameReachesObjectsAndRenderComesOnce) {
  auto stage = std::make_shared<Stage>();
  auto s = stage->addChild(std::make_shared<Sprite>());
  double got = 0;
  int renders = 0;
  s->addEventListener(DisplayEvents::ENTER_FRAME, [&](Event& e) { got = e.dataAs<double>(); });
  stage->addEventListener(DisplayEvents::RENDER, [&](Event&) { renders++; });
  stage->advanceFrame(0.25);
  stage->dispatchRender();
  EXPECT_DOUBLE_EQ(got, 0.25);
  EXPECT_EQ(renders, 1);
}

TEST(Stage, KeysAreBroadcastAndDefaultCanBePrevented) {
  auto stage = std::make_shared<Stage>();
  auto s = stage->addChild(std::make_shared<Sprite>());
  int seen = 0;
  s->addEventListener(DisplayEvents::KEY_DOWN, [&](Event& e) {
    seen = KeyboardEvent::from(e)->keyCode;
    if (seen == KeyCode::BACK) e.preventDefault();
  });
  EXPECT_TRUE(stage->injectKey(true, {KeyCode::LEFT}));
  EXPECT_EQ(seen, 37);
  EXPECT_FALSE(stage->injectKey(true, {KeyCode::BACK}));
}

TEST(Stage, ActivateAndDeactivate) {
  auto stage = std::make_shared<Stage>();
  std::vector<std::string> got;
  stage->addEventListener(DisplayEvents::ACTIVATE, [&](Event& e) { got.push_back(e.type); });
  stage->addEventListener(DisplayEvents::DEACTIVATE, [&](Event& e) { got.push_back(e.type); });
  stage->setActive(false);
  stage->setActive(false);
  stage->setActive(true);
  EXPECT_EQ(got, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Batching, SharedRootBlendAndClipDecideDrawCalls) {
  NullBackend backend;
  auto stage = std::make_shared<Stage>();
  std::vector<std::uint8_t> px(64 * 64 * 4, 255);
  auto atlas = Texture::fromPixels(64, 64, px.data());
  auto a = Texture::fromTexture(atlas, {0, 0, 32, 32});
  auto b = Texture::fromTexture(atlas, {32, 0, 32, 32});
  for (int i = 0; i < 10; ++i) stage->addChild(std::make_shared<Image>(i % 2 ? a : b));
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 1);  // one atlas page: one batch
  EXPECT_EQ(backend.stats().vertices, 40);

  backend.resetStats();
  stage->getChildAt(5)->setBlendMode(BlendMode::Add);
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 3);

  backend.resetStats();
  stage->getChildAt(5)->setBlendMode(BlendMode::Auto);
  auto clipped = std::make_shared<Sprite>();
  clipped->setClipRect(Rectangle{0, 0, 10, 10});
  clipped->addChild(std::make_shared<Image>(a));
  stage->addChildAt(clipped, 3);
  stage->getChildAt(7)->setVisible(false);
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 3);
  EXPECT_EQ(backend.stats().vertices, 40);  // 10 shown of 11
}
