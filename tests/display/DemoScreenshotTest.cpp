/*
 * Runs the demo program as a separate process, has it save a screenshot, and compares chosen
 * pixels with the colours expected there. The exit code decides first: 3 skips the test and any
 * other value but 0 fails it. After that the picture's size is checked, then single spots, then
 * whole bands for text and blur.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/display/ImageFile.h"
#include "support/Picture.h"

namespace {
using Shot = testsupport::Picture;

// Compares the low three bytes one by one, so an error in one channel can't be hidden by another.
// With the default of 12, 0xF3 passes for 0xFF and 0xF2 does not.
bool close(std::uint32_t got, std::uint32_t want, int tol = 12) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int>((got >> s) & 0xFF) - static_cast<int>((want >> s) & 0xFF)) > tol) return false;
  return true;
}
}  // namespace

// Runs the demo for 30 frames of virtual time and looks for each kind of
// object at the place the demo puts it.
TEST(DemoScreenshot, EveryFeatureShowsWhereExpected) {
#ifndef PLATFORMDEMO_EXE
  GTEST_SKIP() << "the demo is not part of this build";
#else
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time from writing to the same file.
  std::string out = (fs::temp_directory_path() / ("demo_shot_" + std::to_string(::getpid()) + ".png")).string();
  std::string env = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
  int rc = std::system((env + "\"" + PLATFORMDEMO_EXE + "\" --screenshot \"" + out + "\" --frames 30").c_str());
  // A demo ended by a signal has no exit code. It becomes -1, which fails the assertion below.
  int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 3) GTEST_SKIP() << "no OpenGL ES context for the demo here";
  ASSERT_EQ(code, 0);
  Shot s;
  std::string err;
  ASSERT_TRUE(s.read(out, &err)) << err;
  fs::remove(out);
  ASSERT_EQ(s.w, 960);
  ASSERT_EQ(s.h, 640);

  struct Spot {
    const char* what;
    int x, y;
    std::uint32_t rgb;
  };
  // Positions are pixels of the 960 x 640 picture. The box is expected at 60 + 0.5 * 240 = 180,
  // and the repeated stripe lies six periods of 32 pixels to the right, at 400.
  const Spot spots[] = {
      {"background", 900, 600, 0x102030},
      {"atlas image", 100, 120, 0xFF0000},
      {"tiled image, first stripe", 208, 120, 0xFFFF00},
      {"tiled image, second stripe", 224, 120, 0x0000FF},
      {"tiled image, repeated", 208 + 32 * 6, 120, 0xFFFF00},
      {"textured mesh", 500, 80, 0x00FF00},
      {"outside the mesh's hypotenuse", 590, 170, 0x102030},
      {"clip on its third frame", 700, 120, 0xFF00FF},  // 0.5 s at 6 fps
      {"render texture cleared", 490, 230, 0xFF8000},
      {"render texture drawn into", 580, 320, 0x0000FF},
      {"moved box (0.5 s at 240 points/s)", 180, 440, 0xFFFFFF},
      {"where the box started", 60, 440, 0x102030},
      {"button after the tap", 580, 440, 0x00C000},
      {"blurred square's middle", 750, 440, 0xFFFFFF},
  };
  for (const Spot& p : spots)
    EXPECT_TRUE(close(s.rgb(p.x, p.y), p.rgb)) << p.what << std::hex << " got " << s.rgb(p.x, p.y);

  // Text: white glyphs on the dark background, black glyphs on the grey panel.
  int brightest = 0, darkest = 255;
  // The brightest pixel of the band is enough to prove that glyphs were drawn, wherever the font
  // places them.
  for (int y = 220; y < 280; ++y)
    for (int x = 40; x < 440; ++x) brightest = std::max(brightest, s.brightness(x, y));
  for (int y = 300; y < 360; ++y)
    for (int x = 40; x < 440; ++x) darkest = std::min(darkest, s.brightness(x, y));
  EXPECT_GT(brightest, 220);
  EXPECT_LT(darkest, 40);
  // The blur reaches past the square's edge.
  EXPECT_GT(s.brightness(718, 440), 60);
#endif
}
