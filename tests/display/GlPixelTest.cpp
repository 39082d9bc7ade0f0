/*
 * Draws small scenes through the real GL backend and reads single pixels back to check colour,
 * blending, clipping, sampling and filters. The fixture's stage is 960 x 600 points on a 320 x 200
 * window, so positions in points are divided by three to find the pixel to read. A scene has to be
 * drawn before its pixels are read; drawAndRead does both in one call. Render textures are read
 * back directly, in their own pixels.
 */
#include "GlFixture.h"

#include "platform/display/BlurFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/display/Quad.h"
#include "platform/display/RadialBlurFilter.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {
// Makes a texture of one colour. The colour is packed as 0xRRGGBBAA, so red sits in the top byte
// and is written first, the byte order that the pixel checks expect as well.
TexturePtr solid(int w, int h, std::uint32_t rgba) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(rgba >> 24);
    px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    px[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return Texture::fromPixels(w, h, px.data());
}
}  // namespace

TEST_F(GlTest, QuadsImagesTintAndStacking) {
  EXPECT_FLOAT_EQ(stage->stageHeight(), 600);
  stage->setColor(0x000040);
  auto red = std::make_shared<Quad>(480, 600, 0xFF0000);
  stage->addChild(red);
  auto img = std::make_shared<Image>(solid(8, 8, 0xFFFFFFFF));
  img->setColor(0x00FF00);  // tinted green
  img->setPosition(600, 300);
  // The 8-pixel texture becomes 240 points, which is 80 window pixels. The image starts at (200,
  // 100) and ends at (280, 180), around the pixel read at (250, 150).
  img->setScale(30);  // 240 x 240 points
  stage->addChild(img);
  auto half = std::make_shared<Quad>(300, 300, 0xFFFFFF);
  half->setAlpha(0.5f);
  stage->addChild(half);
  stage->draw(gl());
  EXPECT_TRUE(near(screenPixel(10, 150), 0xFF0000FF));   // red, left half
  EXPECT_TRUE(near(screenPixel(300, 10), 0x000040FF));   // background
  EXPECT_TRUE(near(screenPixel(250, 150), 0x00FF00FF));  // tinted image
  // Red stays full because both layers have it; green and blue get half of 255, about 0x80.
  EXPECT_TRUE(near(screenPixel(10, 10), 0xFF8080FF));    // half white over red
  EXPECT_EQ(gl().stats().drawCalls, 3);
}

TEST_F(GlTest, BlendAddClipAndNearestSampling) {
  auto a = std::make_shared<Quad>(300, 300, 0x800000);
  auto b = std::make_shared<Quad>(300, 300, 0x008000);
  // Adding sums the channels: 0x800000 and 0x008000 give 0x808000. With normal blending the upper
  // quad would hide the lower one.
  b->setBlendMode(BlendMode::Add);
  stage->addChild(a);
  stage->addChild(b);
  EXPECT_TRUE(near(drawAndRead(50, 50), 0x808000FF));

  stage->removeChildren();
  auto clip = std::make_shared<Sprite>();
  // The clip is 100 x 50 window pixels, while the quad inside would cover 200 x 200. Both black
  // pixels below lie within the quad, so only the clip can explain them.
  clip->setClipRect(Rectangle{0, 0, 300, 150});
  clip->addChild(std::make_shared<Quad>(600, 600, 0xFFFFFF));
  stage->addChild(clip);
  stage->draw(gl());
  EXPECT_TRUE(near(screenPixel(50, 25), 0xFFFFFFFF));
  EXPECT_TRUE(near(screenPixel(50, 75), 0x000000FF));   // below the clip
  EXPECT_TRUE(near(screenPixel(150, 25), 0x000000FF));  // right of it

  stage->removeChildren();
  // A 2 x 1 black/white texture blown up: nearest keeps a hard edge.
  const std::uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
  auto img = std::make_shared<Image>(Texture::fromPixels(2, 1, px));
  // Each texel is 300 points wide, so the black/white border falls on window pixel 100. The two
  // reads stand five pixels to either side of it.
  img->setScaleX(300);
  img->setScaleY(300);
  img->setSmoothing(TextureSmoothing::None);
  stage->addChild(img);
  stage->draw(gl());
  EXPECT_TRUE(near(screenPixel(95, 50), 0x000000FF));
  EXPECT_TRUE(near(screenPixel(105, 50), 0xFFFFFFFF));
  // Bilinear sampling blends between the texel centres, at pixels 50 and 150. Pixel 100 is halfway
  // and comes out grey; the wide bounds leave room for differences between drivers.
  img->setSmoothing(TextureSmoothing::Bilinear);
  std::uint32_t mid = drawAndRead(100, 50);
  EXPECT_GT((mid >> 24) & 0xFF, 40u);
  EXPECT_LT((mid >> 24) & 0xFF, 215u);
}

TEST_F(GlTest, RenderTextureDrawsWithMatrixAlphaAndShows) {
  auto rt = RenderTexture::create(64, 64);
  Quad blue(32, 32, 0x0000FF);
  rt->clear(0xFF0000, 1);
  // The matrix puts the 32-pixel quad over the lower right quarter, from 32 to 64, so (48, 48) is
  // inside it and (5, 5) keeps the clear colour.
  Matrix m = Matrix::translation(32, 32);
  rt->draw(blue, &m, 0.5f);
  std::vector<std::uint8_t> px;
  ASSERT_TRUE(gl().readPixels(rt->root().get(), 48, 48, 1, 1, px));
  EXPECT_NEAR(px[0], 128, 3);  // half blue over red
  EXPECT_NEAR(px[2], 128, 3);
  ASSERT_TRUE(gl().readPixels(rt->root().get(), 5, 5, 1, 1, px));
  EXPECT_EQ(px[0], 255);
  std::vector<std::uint8_t> all = rt->readPixels();
  ASSERT_EQ(all.size(), 64u * 64u * 4u);
  // Rows are stored from the top, four bytes a pixel, and + 2 picks blue. With the rows upside
  // down this would read row 15, where there is no blue.
  EXPECT_NEAR(all[(48 * 64 + 48) * 4 + 2], 128, 3);

  // Bundled draws batch; an image shows the texture upright.
  rt->drawBundled([&] {
    // Four 16-pixel squares side by side fill the top 16 rows across the whole 64-pixel width. The
    // texture isn't cleared first, so the red and the purple quarter remain below.
    Quad green(16, 16, 0x00FF00);
    for (int i = 0; i < 4; ++i) {
      Matrix at = Matrix::translation(static_cast<float>(i) * 16, 0);
      rt->draw(green, &at);
    }
  });
  auto img = std::make_shared<Image>(rt);
  img->setScale(3);  // 192 points = 64 pixels
  stage->addChild(img);
  stage->draw(gl());
  // Upside down, the green strip would end up at the bottom and this pixel would be red.
  EXPECT_TRUE(near(screenPixel(2, 2), 0x00FF00FF));    // top strip green
  EXPECT_TRUE(near(screenPixel(10, 24), 0xFF0000FF));  // red below it
  EXPECT_TRUE(near(screenPixel(60, 60), 0x800080FF, 4));
}

TEST_F(GlTest, MeshTriangleTextured) {
  auto mesh = std::make_shared<Mesh>(solid(4, 4, 0xFFFF00FF));
  mesh->addVertex(0, 0, 0, 0);
  mesh->addVertex(600, 0, 1, 0);
  // The legs are 200 window pixels long, so a pixel is inside while x + y stays below 200: 20 + 20
  // is, 190 + 190 is not.
  mesh->addVertex(0, 600, 0, 1);
  mesh->addTriangle(0, 1, 2);
  stage->addChild(mesh);
  stage->draw(gl());
  EXPECT_TRUE(near(screenPixel(20, 20), 0xFFFF00FF));
  EXPECT_TRUE(near(screenPixel(190, 190), 0x000000FF));  // beyond the hypotenuse
}

TEST_F(GlTest, BlurAndRadialBlurSpreadEdges) {
  auto holder = std::make_shared<Sprite>();
  holder->addChild(std::make_shared<Quad>(300, 300, 0xFFFFFF));
  // The square covers window pixels 50 to 150 both ways. Pixel 48 is just left of it, dark when
  // sharp and lit once the blur spreads.
  holder->setPosition(150, 150);
  stage->addChild(holder);
  stage->draw(gl());
  EXPECT_TRUE(near(screenPixel(48, 100), 0x000000FF));  // just outside the sharp edge
  holder->setFilter(std::make_shared<BlurFilter>(6, 6));
  std::uint32_t edge = drawAndRead(48, 100);
  EXPECT_GT((edge >> 24) & 0xFF, 20u);                      // the blur spreads light outside
  EXPECT_TRUE(near(screenPixel(100, 100), 0xFFFFFFFF, 6));  // the middle stays white
  EXPECT_GT(gl().stats().filterPasses, 1);
  holder->setFilter(std::make_shared<RadialBlurFilter>(0.5f, 0.5f, 0.3f, 6, 1));
  std::uint32_t centre = drawAndRead(100, 100);
  // The square's middle is also the centre given to the radial blur, so it has to stay bright.
  EXPECT_GT((centre >> 24) & 0xFF, 200u);
}

TEST_F(GlTest, FilterWorksWhileDrawingIntoARenderTexture) {
  auto rt = RenderTexture::create(64, 64);
  Sprite blurred;
  blurred.addChild(std::make_shared<Quad>(32, 32, 0xFFFFFF));
  blurred.setFilter(std::make_shared<BlurFilter>(2, 2));
  rt->clear(0, 1);
  // The square covers 16 to 48 in the texture. Column 14 is two pixels outside and gets part of
  // the light, while (2, 2) is too far away for this blur.
  Matrix at = Matrix::translation(16, 16);
  rt->draw(blurred, &at);
  std::vector<std::uint8_t> px = rt->readPixels();
  ASSERT_EQ(px.size(), 64u * 64u * 4u);
  auto red = [&](int x, int y) { return px[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
  EXPECT_GT(red(32, 32), 240);  // the middle stays white
  EXPECT_GT(red(14, 32), 10);   // light spreads past the edge
  EXPECT_LT(red(14, 32), 200);
  EXPECT_EQ(red(2, 2), 0);  // far corners untouched
}

#include "platform/display/VectorShape.h"

TEST_F(GlTest, VectorShapeDrawsLinesCirclesAndPolygons) {
  auto shape = std::make_shared<VectorShape>();
  // In window pixels the circle has its centre at (50, 50) and a radius of 30, and the line fills
  // rows 5 to 15.
  shape->fillCircle({150, 150}, 90, 0xFF0000);
  shape->drawLine({300, 30}, {900, 30}, 30, 0x00FF00);
  shape->fillPolygon({{600, 300}, {900, 300}, {900, 600}}, 0x0000FF, 0.5f);
  stage->addChild(shape);
  stage->draw(gl());
  // All three shapes go out in one draw call although their colours and alpha differ.
  EXPECT_EQ(gl().stats().drawCalls, 1);
  EXPECT_TRUE(near(screenPixel(50, 50), 0xFF0000FF));    // circle centre
  EXPECT_TRUE(near(screenPixel(5, 5), 0x000000FF));      // outside the circle
  EXPECT_TRUE(near(screenPixel(200, 10), 0x00FF00FF));   // the thick line
  EXPECT_TRUE(near(screenPixel(290, 190), 0x000080FF));  // half-transparent triangle
  shape->clear();
  EXPECT_EQ(shape->numTriangles(), 0);
}
