/*
 * Checks the stage's size rules, its frame, key and activation events, and how drawing is grouped
 * into batches. Input is put in by calling the stage directly, and drawing goes to a NullBackend
 * whose counters are compared, so no window or GL context is needed. The batching and mesh tests
 * change one scene step by step and reset the counters before each new draw, so every step relies
 * on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Image.h"
#include "platform/display/NullBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

TEST(Stage, LogicalSizeFromAspectAndScaleFactor) {
  // The logical width is fixed at 960 and the height keeps the screen's shape: 960 * 1080 / 1920 =
  // 540 and 960 * 768 / 1024 = 720. Fractions are rounded to whole points.
  EXPECT_EQ(Stage::logicalHeightFor(1920, 1080), 540);
  EXPECT_EQ(Stage::logicalHeightFor(2340, 1080), 443);  // 960 / 2.1666 = 443.07
  EXPECT_EQ(Stage::logicalHeightFor(1024, 768), 720);
  auto stage = std::make_shared<Stage>(960, 540);
  Point resized;
  stage->addEventListener(DisplayEvents::RESIZE, [&](Event& e) { resized = e.dataAs<Point>(); });
  stage->setViewport({0, 0, 1920, 1080});
  // 1920 pixels over 960 points make a factor of 2. The resize event carries the size in pixels,
  // not in points.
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
  // The elapsed seconds travel as the event's data and reach the child unchanged. Advancing
  // doesn't render: RENDER comes from the separate call below.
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
  // The result tells whether the default action may go on. It is true for LEFT, which the listener
  // leaves alone, and false for BACK, which it prevents.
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
  // The stage starts out active, so the first call is a change and fires. This repeat changes
  // nothing and fires nothing.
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
  // The two regions alternate, but both lie on the same atlas, so the order doesn't break the
  // batch. Ten images of four vertices make 40.
  for (int i = 0; i < 10; ++i) stage->addChild(std::make_shared<Image>(i % 2 ? a : b));
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 1);  // one atlas page: one batch
  EXPECT_EQ(backend.stats().vertices, 40);

  backend.resetStats();
  stage->getChildAt(5)->setBlendMode(BlendMode::Add);
  stage->draw(backend);
  // The added blend splits the run in three: images 0 to 4, image 5 alone, images 6 to 9.
  EXPECT_EQ(backend.stats().drawCalls, 3);

  backend.resetStats();
  stage->getChildAt(5)->setBlendMode(BlendMode::Auto);
  auto clipped = std::make_shared<Sprite>();
  clipped->setClipRect(Rectangle{0, 0, 10, 10});
  clipped->addChild(std::make_shared<Image>(a));
  // Clipping breaks the batch even though the texture and blend mode match: three images before
  // the clipped one, the clipped one, then the rest.
  stage->addChildAt(clipped, 3);
  // The indices have shifted by one since the insertion, so this hides the image that was at 6. A
  // hidden object adds no vertices and doesn't split the batch it stands in.
  stage->getChildAt(7)->setVisible(false);
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 3);
  EXPECT_EQ(backend.stats().vertices, 40);  // 10 shown of 11
}

#include "platform/display/Mesh.h"

TEST(Mesh, RefilledInPlaceHitsTrianglesAndBatchesWithItsPage) {
  NullBackend backend;
  std::vector<std::uint8_t> px(64 * 64 * 4, 255);
  auto page = Texture::fromPixels(64, 64, px.data());
  auto stage = std::make_shared<Stage>();
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_shared<Mesh>(Texture::fromTexture(page, {static_cast<float>(i) * 16, 0, 16, 16}));
    m->addVertex(0, 0, 0, 0);
    m->addVertex(100, 0, 1, 0);
    m->addVertex(0, 100, 0, 1);
    m->addTriangle(0, 1, 2);
    // The triangles are 100 points wide and 200 apart, so they never overlap and a hit belongs to
    // one mesh at most.
    m->setX(static_cast<float>(i) * 200);
    stage->addChild(m);
    meshes.push_back(m);
  }
  stage->draw(backend);
  EXPECT_EQ(backend.stats().drawCalls, 1);
  EXPECT_EQ(backend.stats().triangles, 3);
  EXPECT_EQ(stage->hitTest({10, 10}), meshes[0].get());
  // A mesh is hit by its triangles and not by its bounds: 90 + 90 is over 100, so the point misses
  // the triangle and falls through to the stage.
  EXPECT_EQ(stage->hitTest({90, 90}), stage.get());  // beyond the hypotenuse
  // Refill the first as a quad of two triangles.
  meshes[0]->reset(4, 6);
  meshes[0]->addVertex(0, 0, 0, 0);
  meshes[0]->addVertex(100, 0, 1, 0);
  meshes[0]->addVertex(0, 100, 0, 1);
  meshes[0]->addVertex(100, 100, 1, 1);
  // The second triangle, 1, 3, 2, fills the corner that was empty before, which is why (90, 90)
  // now hits the mesh.
  meshes[0]->setIndices({0, 1, 2, 1, 3, 2});
  EXPECT_EQ(stage->hitTest({90, 90}), meshes[0].get());
  EXPECT_EQ(meshes[0]->getBounds(stage.get()), (Rectangle{0, 0, 100, 100}));
  backend.resetStats();
  stage->draw(backend);
  // Two triangles from the refilled mesh and one from each of the others.
  EXPECT_EQ(backend.stats().triangles, 4);
  // Bad indices draw nothing rather than reading past the vertices.
  meshes[1]->addTriangle(0, 1, 9);
  backend.resetStats();
  stage->draw(backend);
  // Index 9 is out of range for three vertices, and the whole mesh is left out, its valid triangle
  // included: 2 + 0 + 1 = 3.
  EXPECT_EQ(backend.stats().triangles, 3);
}
