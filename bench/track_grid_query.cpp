// The race camera asks for the distance from the track every frame; this
// measures the nearest-vertex query and the track build on a long track.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/utils/TrackData.h"

namespace {
BuildableTrackPart::Catalogue makeCatalogue() {
  nlohmann::json verts = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) verts.push_back({{"x", i * 0.5}, {"y", std::sin(i * 0.2) * 2}});
  nlohmann::json part = {{"id", "wave"},
                         {"verts", verts},
                         {"orboffset", {{"x", 0}, {"y", 0}}},
                         {"triggeroffset", {{"x", 0}, {"y", 0}}}};
  return {{"wave", std::make_shared<BuildableTrackPart>(part)}};
}

const std::vector<std::string> kIds(40, "wave");  // 2400 vertices, about 1200 m

void BM_TrackDataBuild(benchmark::State& state) {
  auto catalogue = makeCatalogue();
  for (auto _ : state) {
    TrackData track(6, kIds, catalogue);
    benchmark::DoNotOptimize(track.detailSegmentCount());
  }
}
BENCHMARK(BM_TrackDataBuild);

void BM_DistanceFromTrack(benchmark::State& state) {
  auto catalogue = makeCatalogue();
  TrackData track(6, kIds, catalogue);
  double x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 0.37;
    benchmark::DoNotOptimize(track.getDistanceFromTrack({x, 1.5}));
  }
}
BENCHMARK(BM_DistanceFromTrack);
}  // namespace

BENCHMARK_MAIN();
