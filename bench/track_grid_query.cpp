// The race camera asks for the distance from the track every frame; this
// measures the nearest-vertex query and the track build on a long track, and
// the memory of the longest legal track's grid (every catalogue part as often
// as a track may hold it).
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/utils/TrackData.h"
#include "factory/DevTrackPartFactory.h"
#include "helper/TrackGrid.h"

namespace {
BuildableTrackPart::Catalogue makeCatalogue() {
  nlohmann::json verts = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) verts.push_back({{"x", i * 0.5}, {"y", std::sin(i * 0.2) * 2}});
  nlohmann::json part = {
      {"id", "wave"}, {"verts", verts}, {"orboffset", {{"x", 0}, {"y", 0}}}, {"triggeroffset", {{"x", 0}, {"y", 0}}}};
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

// The grid of the longest legal track: its build time, and its cells, vertex
// copies and heap bytes as counters.
void BM_LongestTrackGrid(benchmark::State& state) {
  const nlohmann::json file = DevTrackPartFactory::buildCatalogue();
  const auto catalogue = BuildableTrackPart::readCatalogue(file);
  std::vector<std::string> ids;
  for (const auto& p : file["parts"]["partlist"])
    for (int i = 0; i < p["maxamount"].get<int>(); ++i) ids.push_back(p["id"].get<std::string>());
  TrackData track(6, ids, catalogue);
  std::size_t bytes = 0, cells = 0, copies = 0;
  for (auto _ : state) {
    TrackGrid grid(track.min(), track.max(), track.detailVertSegments());
    bytes = grid.memoryBytes();
    cells = grid.cellCount();
    copies = grid.vertexCount();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["parts"] = static_cast<double>(ids.size());
  state.counters["detail_segments"] = track.detailSegmentCount();
  state.counters["bounds_cells"] =
      static_cast<double>(TrackGrid(track.min(), track.max(), track.detailVertSegments()).sizeX()) *
      TrackGrid(track.min(), track.max(), track.detailVertSegments()).sizeY();
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["vertex_copies"] = static_cast<double>(copies);
  state.counters["grid_kib"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LongestTrackGrid)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
