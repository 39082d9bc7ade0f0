#pragma once
#include <memory>

namespace platform {
class AssetLoader;
class Stage;
}  // namespace platform

// Puts every kind of display object on the stage at fixed places (the
// screenshot test looks there):
//   red atlas image (40,60 120x120), tiled stripes (200,60 240x120),
//   green textured mesh triangle (480,60), clip (640,60 120x120),
//   white text (40,220 400x60), black text on grey (40,300 400x60),
//   render texture (480,220 120x120: orange, blue square at +60,+60),
//   a box moving right at 240 points/s from x=40 (y=420, 40x40),
//   a button (500,400 160x80) that turns green when tapped,
//   a blurred square and a 3-D turned panel.
class DemoScene {
public:
    DemoScene(platform::Stage& stage, platform::AssetLoader& assets);
    ~DemoScene();
    void tapButton();  // what a finger on the button does

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
