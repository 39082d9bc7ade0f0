// Start-up time of the game from launch to the running game's main menu,
// against the local development server: a first start (registration) and a
// later start (log-in with the stored account). Headless, sound off.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
fs::path buildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

pid_t spawn(std::vector<std::string> args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

bool contains(const fs::path& file, const std::string& text) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str().find(text) != std::string::npos;
}

struct Server {
  Server(const fs::path& dir, int port) {
    fs::create_directories(dir);
    log = dir / "server.log";
    pid = spawn({(buildDir() / "server" / "kestrun-server").string(), "--data", (dir / "server").string(), "--port",
                 std::to_string(port), "--hash-cost", "min"},
                log);
    for (int i = 0; i < 200 && !contains(log, "listening"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~Server() {
    if (pid <= 0) return;  // never signal a process group
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  pid_t pid;
  fs::path log;
};

// Seconds from launch until the game quits on reaching the main menu; a
// negative value when it did not get there.
double runGame(const fs::path& dir, int port) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = spawn({(buildDir() / "src" / "app" / "kestrun").string(), "--headless", "--assets",
                     (buildDir() / "assets").string(), "--storage", (dir / "client").string(), "--server",
                     "http://127.0.0.1:" + std::to_string(port), "--exit-when-running", "--frames", "6000"},
                    dir / "game.log");
  if (pid <= 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void StartupFirstLaunch(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("kestrun_bench_" + std::to_string(getpid()));
  const int port = freePort();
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
  const int port = freePort();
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
