// Building the longest legal track (every catalogue part as often as a track
// may hold it) through both construction passes, one update-cycle frame at a
// time: total time, and the worst and mean time of one frame's slice against
// the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "core/utils/TrackData.h"
#include "displayextension/TrackMeshPools.h"
#include "LongestLegalTrack.h"
#include "model/BuildableTrackPart.h"
#include "platform/log/Log.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "trackprocessor/TrackConstruction.h"

namespace {

using json = nlohmann::json;
// About 16.67 ms. The two share counters divide by it, so a slice of 5 ms counts as 0.3 of a
// frame.
constexpr double FRAME_MS = 1000.0 / 60.0;

// Fills the process-wide tables that construction reads. The track types are appended to a shared
// list, so a second Setup would enter each of them again. Friction climbs by 0.2 a type in list
// order, from 0.5 for street to 1.5 for prem.
struct Setup : LongestLegalTrack {
  Setup() {
    TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(gadgetItems());
    double friction = 0.5;
    for (const char* t : {"street", "grass", "dirt", "snow", "ice", "prem"}) {
      TrackBuildEnvironment::trackTypes.push_back(
          std::make_shared<TrackSegmentDefinition>(json{{"type", t}, {"friction", friction}}));
      friction += 0.2;
      TrackMeshPools::Instance().createNewPool(
          t, 200, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
    if (!PhysicsContext::Instance()) PhysicsContext::init();
  }
};

void BM_BuildLongestTrack(benchmark::State& state) {
  platform::setLogSink([](platform::LogLevel, std::string_view) {});
  // Static, so that repeated calls of this function by the benchmark library fill the shared
  // tables only once.
  static Setup setup;
  SimpleUpdateCycle cycle;
  // The hook holds a pointer to this local cycle, so it is cleared below before the function
  // returns.
  UpdateCycleHook::set(&cycle);
  double worstSlice = 0, sliceSum = 0;
  long slices = 0, segments = 0, bodies = 0;
  for (auto _ : state) {
    PhysicsContext::Instance()->startPhysics(false);
    TrackData track(6, setup.ids, setup.catalogue);
    TrackConstruction build(track, false, true);
    bool done = false;
    build.start([&](const auto&) { done = true; });
    // The completion callback sets done through a reference, which ends this loop. Only runFrame
    // is inside the slice clock; the iteration's total time also covers the physics start, the
    // TrackData and the call to start.
    while (!done) {
      const auto t0 = std::chrono::steady_clock::now();
      cycle.runFrame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      worstSlice = std::max(worstSlice, ms);
      sliceSum += ms;
      ++slices;
    }
    // Both counts are read before dispose and stopPhysics take the track down, and that teardown
    // is kept out of the total time.
    segments = static_cast<long>(build.createdTrackSegments().size());
    bodies = static_cast<long>(PhysicsContext::Instance()->bodyCount());
    state.PauseTiming();
    build.dispose();
    PhysicsContext::Instance()->stopPhysics();
    state.ResumeTiming();
  }
  UpdateCycleHook::set(nullptr);
  platform::setLogSink(nullptr);
  state.counters["parts"] = static_cast<double>(setup.ids.size());
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["bodies"] = static_cast<double>(bodies);
  // Slices add up over all iterations, hence the division; segments and bodies are those of the
  // last iteration.
  state.counters["frames"] = static_cast<double>(slices) / static_cast<double>(state.iterations());
  state.counters["worst_slice_ms"] = worstSlice;
  state.counters["mean_slice_ms"] = sliceSum / static_cast<double>(slices);
  state.counters["worst_share_of_frame"] = worstSlice / FRAME_MS;
  state.counters["mean_share_of_frame"] = sliceSum / static_cast<double>(slices) / FRAME_MS;
}
BENCHMARK(BM_BuildLongestTrack)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
