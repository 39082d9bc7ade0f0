// Frame time of the display list: N atlas images and M mesh triangles drawn
// with the GL backend (hidden window; Mesa under Xvfb or SDL's offscreen
// driver), and the traversal and batching cost alone with the null backend.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/Window.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/display/NullBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlBackend.h"

using namespace platform;

namespace {
// The page is built on the first call and kept in a static, so every image region and mesh in all
// the benchmarks shares one texture. The byte pattern wraps at 256.
TexturePtr atlasPage() {
  static TexturePtr page = [] {
    std::vector<std::uint8_t> px(256 * 256 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7);
    return Texture::fromPixels(256, 256, px.data(), 1, true);
  }();
  return page;
}

// N images in rows of 50 inside ten containers, each from one of 16 regions.
std::shared_ptr<Stage> imageStage(int n) {
  auto stage = std::make_shared<Stage>(960, 640);
  std::vector<TexturePtr> regions;
  // Sixteen tiles of 64 pixels cover the 256-pixel page exactly: i = 6 is column 2, row 1, so x
  // 128 and y 64.
  for (int i = 0; i < 16; ++i)
    regions.push_back(
        Texture::fromTexture(atlasPage(), {static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 64, 64}));
  std::vector<std::shared_ptr<Sprite>> layers;
  for (int i = 0; i < 10; ++i)
    layers.push_back(std::static_pointer_cast<Sprite>(stage->addChild(std::make_shared<Sprite>())));
  for (int i = 0; i < n; ++i) {
    auto img = std::make_shared<Image>(regions[static_cast<size_t>(i) % regions.size()]);
    // Rows wrap after 35, which keeps positions within the stage (at most x 882, y 612). Image
    // 1800 would be row 36 and lands on row 1, so larger counts overlap.
    img->setPosition(static_cast<float>((i % 50) * 18), static_cast<float>((i / 50) % 35) * 18);
    img->setRotation(static_cast<float>(i) * 0.01f);
    img->setScale(0.5f);
    // Round robin: consecutive images go to different containers, so draw order by container
    // differs from creation order.
    layers[static_cast<size_t>(i) % layers.size()]->addChild(img);
  }
  return stage;
}

// A strip mesh of m triangles over the stage.
std::shared_ptr<Stage> meshStage(int m) {
  auto stage = std::make_shared<Stage>(960, 640);
  // A full mesh has 10001 columns of two vertices, so its highest index is 20001, below the 16-bit
  // limit of 65535.
  int per = 20000;  // triangles per mesh (fits 16-bit indices)
  for (int done = 0; done < m; done += per) {
    int tris = std::min(per, m - done);
    auto mesh = std::make_shared<Mesh>(Texture::fromTexture(atlasPage(), {0, 0, 128, 128}));
    // For an even count, the last triangle's highest index is tris + 1, exactly the last of the 2
    // * cols vertices.
    int cols = tris / 2 + 1;
    for (int c = 0; c < cols; ++c) {
      float x = 960.0f * static_cast<float>(c) / static_cast<float>(cols);
      mesh->addVertex(x, 200, static_cast<float>(c % 2), 0);
      mesh->addVertex(x, 440, static_cast<float>(c % 2), 1);
    }
    for (int t = 0; t < tris; ++t) {
      int c = t / 2;
      // Two triangles fill the quad between columns c and c + 1 with the same winding: t = 0 gives
      // 0, 1, 2 and t = 1 gives 1, 3, 2.
      if (t % 2 == 0) mesh->addTriangle(2 * c, 2 * c + 1, 2 * c + 2);
      else mesh->addTriangle(2 * c + 1, 2 * c + 3, 2 * c + 2);
    }
    stage->addChild(mesh);
  }
  return stage;
}

struct GlContext {
  std::unique_ptr<Window> window;
  std::string error;
  GlContext() {
    // Must come before the window is created, since SDL picks its video driver at initialisation;
    // the 0 keeps a driver already set by the user.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowDef def;
    def.width = 960;
    def.height = 640;
    def.hidden = true;
    def.vsync = false;
    window = Window::create(def, error);
  }
};
// Created on first use, so runs of the null benchmarks alone open no window. A failed creation is
// not retried.
GlContext& gl() {
  static GlContext c;
  return c;
}

void drawGl(benchmark::State& state, Stage& stage) {
  Window* w = gl().window.get();
  if (!w) {
    state.SkipWithError(("no GL context: " + gl().error).c_str());
    return;
  }
  RenderBackend::setCurrent(&w->backend());
  w->fitStage(stage);
  std::vector<std::uint8_t> px;
  for (auto _ : state) {
    // Reset per frame, so the counter after the loop holds one frame's draw calls, not the sum
    // over iterations.
    w->backend().resetStats();
    stage.draw(w->backend());
    w->backend().readPixels(nullptr, 0, 0, 1, 1, px);  // waits for the GPU
  }
  state.counters["drawCalls"] = w->backend().stats().drawCalls;
  RenderBackend::setCurrent(nullptr);
}
}  // namespace

static void BM_NullImages(benchmark::State& state) {
  auto stage = imageStage(static_cast<int>(state.range(0)));
  NullBackend backend;
  for (auto _ : state) {
    backend.resetStats();
    stage->draw(backend);
  }
  state.counters["drawCalls"] = backend.stats().drawCalls;
}
BENCHMARK(BM_NullImages)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

static void BM_GlImages(benchmark::State& state) {
  auto stage = imageStage(static_cast<int>(state.range(0)));
  drawGl(state, *stage);
}
BENCHMARK(BM_GlImages)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

static void BM_GlMeshTriangles(benchmark::State& state) {
  auto stage = meshStage(static_cast<int>(state.range(0)));
  drawGl(state, *stage);
}
// Split by meshStage into 1, 3 and 10 meshes.
BENCHMARK(BM_GlMeshTriangles)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
