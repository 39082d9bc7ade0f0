// Start-up time of the game from launch to the running game's main menu,
// against the local development server: a first start (registration) and a
// later start (log-in with the stored account). Headless, sound off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/FreePort.h"
#include "support/GameLaunch.h"
#include "support/ServerProcess.h"

namespace fs = std::filesystem;

namespace {
// The server's executable on a port, in a folder of its own, until destroyed.
struct Server {
  Server(const fs::path& dir, int port) {
    fs::create_directories(dir);
    process = testsupport::startServerProcess(dir / "server", port, (dir / "server.log").string());
  }
  std::unique_ptr<testsupport::ChildProcess> process;
};

// Seconds from launch until the game quits on reaching the main menu; a
// negative value when it did not get there.
double runGame(const fs::path& dir, int port) {
  auto start = std::chrono::steady_clock::now();
  testsupport::GameLaunch launch;
  launch.storage = (dir / "client").string();
  launch.serverPort = port;
  launch.tutorial = true;
  launch.frameClock = false;  // start-up as a player meets it, in real time
  launch.extra = {"--exit-when-running", "--frames", "6000"};
  testsupport::ChildProcess game(launch.args(), (dir / "game.log").string());
  if (!game.started()) return -1;
  const int rc = game.wait(std::chrono::minutes(5));
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return rc == 0 ? s : -1;
}

void StartupFirstLaunch(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("kestrun_bench_" + std::to_string(getpid()));
  const int port = testsupport::freePort();
  Server server(dir, port);
  for (auto _ : state) {
    fs::remove_all(dir / "client");
    double s = runGame(dir, port);
    if (s < 0) state.SkipWithError("the game did not reach the running game");
    state.SetIterationTime(s);
  }
  fs::remove_all(dir);
}

void StartupStoredAccount(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("kestrun_bench_" + std::to_string(getpid()));
  const int port = testsupport::freePort();
  Server server(dir, port);
  if (runGame(dir, port) < 0) state.SkipWithError("the first start failed");
  for (auto _ : state) {
    double s = runGame(dir, port);
    if (s < 0) state.SkipWithError("the game did not reach the running game");
    state.SetIterationTime(s);
  }
  fs::remove_all(dir);
}
}  // namespace

BENCHMARK(StartupFirstLaunch)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupStoredAccount)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
