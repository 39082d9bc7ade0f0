// Load on the development server over loopback: many players at once register, log
// in, load their data and finish races with ghost uploads. Reports requests per
// second and latency percentiles (milliseconds) per kind of request.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "HttpServer.h"
#include "seed/MechanicFreeSeed.h"
#include "support/InProcessServer.h"
#include "support/TempFolder.h"

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Requests that failed in the whole process: any of them ends it non-zero.
std::atomic<int> failedRequests{0};

struct Latencies {
  std::mutex m;
  std::map<std::string, std::vector<double>> byKind;  // ms
  int failures = 0;
  void add(const std::string& kind, double ms, bool ok) {
    std::lock_guard<std::mutex> lock(m);
    byKind[kind].push_back(ms);
    if (!ok) addFailures(1);
  }
  // Failed requests that are not timed (a player's registration and log-in).
  void addFailures(int n) {
    failures += n;
    failedRequests += n;
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// A fresh idempotency key, as the client sends with every request.
std::string freshKey() {
  thread_local std::uint64_t state = std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
                                     static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  char text[33];
  for (int half = 0; half < 2; ++half) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    std::snprintf(text + 16 * half, 17, "%016llx", static_cast<unsigned long long>(state));
  }
  return text;
}

// The reply parsed when `parse` (the players read only what they need, so that the
// load generator in the same process takes little of the machine).
json call(httplib::Client& cli, Latencies& lat, const std::string& kind, const std::string& path, const json& body,
          bool parse = true) {
  httplib::Headers headers{{"Idempotency-Key", freshKey()}};
  auto t0 = Clock::now();
  auto r = cli.Post(path.c_str(), headers, body.dump(), "application/json");
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  bool ok = r && r->status == 200;
  if (!ok && std::getenv("KESTRUN_BENCH_VERBOSE"))
    fprintf(stderr, "%s failed: %s\n", kind.c_str(),
            r ? std::to_string(r->status).c_str() : httplib::to_string(r.error()).c_str());
  lat.add(kind, ms, ok);
  if (!ok) return json();
  return parse ? json::parse(r->body, nullptr, false) : json(true);
}

void playerSession(int port, int races, Latencies& lat) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_keep_alive(true);
  cli.set_tcp_nodelay(true);
  cli.set_read_timeout(60, 0);
  json reg = call(cli, lat, "register", "/auth/register", json{{"password", "muvo"}, {"clientversion", 3}});
  if (reg.is_null()) return;
  json login = call(cli, lat, "login", "/auth/login", json{{"password", reg["password"]}, {"clientversion", 3}});
  if (login.is_null()) return;
  std::string base = "/player/" + login["sessionid"].get<std::string>() + "/";
  json me = call(cli, lat, "get", base + "get", json{{"clientversion", 3}});
  if (me.is_null()) return;
  for (const char* op : {"getavailableitems", "getrules", "getalltracktypes", "getavailablecars"})
    call(cli, lat, "startup data", base + op, json{{"clientversion", 3}});
  std::string car = me["cardbids"][0];
  for (int r = 0; r < races; ++r) {
    json ticket = call(cli, lat, "ticket", base + "getrandomticket", json{{"clientversion", 3}});
    if (ticket.is_null()) continue;
    double time = 30.0 + r;
    json fin = call(cli, lat, "finishrace", base + "finishrace",
                    json{{"mytime", time},
                         {"styles", {{"frontflips", 1}, {"airtime", {1.2}}, {"collected", {{"gadgetcoinssmall", 3}}}}},
                         {"ticketid", ticket["_id"]},
                         {"carid", car},
                         {"clientversion", 3}});
    if (fin.is_null() || !fin.contains("ghostid")) continue;
    // A 30 s run sampled every 0.25 s: 120 steps, two batches.
    for (int b = 0; b < 2; ++b) {
      json steps = json::array();
      int n = b == 0 ? 100 : 20;
      for (int i = 0; i < n; ++i) {
        json pose = {{"x", i * 10.0}, {"y", -i * 2.0}, {"r", 0.01 * i}, {"rv", 0.1}};
        steps.push_back(json{{"b", pose}, {"t", json::array({pose, pose})}, {"s", (b * 100 + i) * 0.25}});
      }
      call(cli, lat, "appendghost", base + "appendghost",
           json{{"trackid", fin["updatedTrack"]["_id"]},
                {"ghostid", fin["ghostid"]},
                {"steps", steps},
                {"final", b == 1}});
    }
  }
}

// CPU seconds the server's writer thread has used so far (0 where it cannot be told):
// under a shared machine's load the wall time of a change moves, its CPU time much less.
double writerCpuSeconds() {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "kestrun-writer") continue;
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return 0;
}

using Percentiles = std::vector<std::pair<std::string, double>>;  // counter suffix, share

// The run's counters: requests and requests per second, each kind's latency
// percentiles (and its rate when `kindRates`), those of all requests, failures.
void countRequests(benchmark::State& state, const Latencies& lat, double seconds, const Percentiles& perKind,
                   const Percentiles& overAll, bool kindRates) {
  std::size_t total = 0;
  std::vector<double> all;
  for (const auto& [kind, v] : lat.byKind) {
    total += v.size();
    all.insert(all.end(), v.begin(), v.end());
    if (kindRates) state.counters[kind + "/s"] = static_cast<double>(v.size()) / seconds;
    for (const auto& [suffix, p] : perKind) state.counters[kind + suffix] = percentile(v, p);
  }
  state.counters["requests"] = static_cast<double>(total);
  state.counters["requests/s"] = static_cast<double>(total) / seconds;
  for (const auto& [suffix, p] : overAll) state.counters["all" + suffix] = percentile(all, p);
  state.counters["failures"] = lat.failures;
}

// The development server on a free loopback port with a fresh data folder and
// the seed data with no car due at the mechanic, for one run; stop() ends it,
// the folder goes with it.
struct BenchServer {
  explicit BenchServer(devserver::HashCost hashCost)
      : server(folder.path() / "server", hashCost, bench::mechanicFreeSeed(folder.path()).string()),
        port(server.port) {}
  void stop() { server.stop(); }

  testsupport::TempFolder folder;
  testsupport::InProcessServer server;
  int port;
};

void runLoad(benchmark::State& state, bool interactiveHash) {
  const int players = static_cast<int>(state.range(0));
  const int races = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    BenchServer server(interactiveHash ? devserver::HashCost::interactive() : devserver::HashCost::minimal());
    const int port = server.port;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Latencies lat;
    state.ResumeTiming();

    auto t0 = Clock::now();
    std::vector<std::thread> clients;
    // Players arrive over the first second, as they would.
    for (int p = 0; p < players; ++p)
      clients.emplace_back([&, p] {
        std::this_thread::sleep_for(std::chrono::milliseconds(p * 1000 / players));
        playerSession(port, races, lat);
      });
    for (auto& c : clients) c.join();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();

    state.PauseTiming();
    countRequests(state, lat, seconds, {{" p50", 0.50}, {" p95", 0.95}},
                  {{" p50", 0.50}, {" p95", 0.95}, {" p99", 0.99}}, false);
    server.stop();
    state.ResumeTiming();
  }
}

// The steady mix of logged-in players on keep-alive connections: 65 % "get", 30 %
// catalogue reads, 5 % "finishrace". Each player makes `perPlayer` requests (bounded
// in count, and in time by a 30 s cut-off), after registering and logging in, and
// waits `thinkMs` after each reply (0: flat out).
struct Mix {
  int get = 65, catalogue = 30, finish = 5;
};

void mixSession(int port, int perPlayer, int thinkMs, const Mix& mix, Latencies& lat, std::atomic<int>& ready,
                int players, Clock::time_point& start, std::mutex& startMutex, std::condition_variable& go,
                bool& started) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_keep_alive(true);
  cli.set_tcp_nodelay(true);
  cli.set_read_timeout(30, 0);
  Latencies setup;
  json reg = call(cli, setup, "register", "/auth/register", json{{"password", "muvo"}, {"clientversion", 3}});
  json login = reg.is_null() ? json() : call(cli, setup, "login", "/auth/login", json{{"password", reg["password"]}});
  std::string base = login.is_null() ? "" : "/player/" + login["sessionid"].get<std::string>() + "/";
  json me = base.empty() ? json() : call(cli, setup, "get", base + "get", json{{"clientversion", 3}});
  {
    std::unique_lock<std::mutex> lock(startMutex);
    if (++ready == players) {
      start = Clock::now();
      started = true;
      go.notify_all();
    }
    go.wait(lock, [&] { return started; });
  }
  if (setup.failures > 0) {
    std::lock_guard<std::mutex> lock(lat.m);
    lat.addFailures(setup.failures);
  }
  if (me.is_null()) return;
  static const char* catalogue[] = {"getavailableitems", "getrules", "getalltracktypes", "getavailablecars",
                                    "getavailabletrackparts"};
  std::string car = me["cardbids"][0];
  std::string ticket = me["randomticketid"];
  std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(base));
  // Paced players start spread over one pause, not all at once.
  if (thinkMs > 0) std::this_thread::sleep_for(std::chrono::microseconds(seed % (1000u * thinkMs)));
  for (int i = 0; i < perPlayer && Clock::now() - start < std::chrono::seconds(30); ++i) {
    if (thinkMs > 0 && i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(thinkMs));
    seed = seed * 1664525u + 1013904223u;
    int roll = static_cast<int>((seed >> 8) % 100);
    if (roll < mix.get) {
      call(cli, lat, "get", base + "get", json{{"clientversion", 3}}, false);
    } else if (roll < mix.get + mix.catalogue) {
      call(cli, lat, "catalogue", base + catalogue[(seed >> 4) % 5], json{{"clientversion", 3}}, false);
    } else {
      json fin = call(cli, lat, "finishrace", base + "finishrace",
                      json{{"mytime", 40.0 + i % 7},
                           {"styles", {{"frontflips", 1}, {"collected", {{"gadgetcoinssmall", 3}}}}},
                           {"ticketid", ticket},
                           {"carid", car},
                           {"clientversion", 3}});
      if (fin.is_object() && fin.contains("player")) ticket = fin["player"].value("randomticketid", ticket);
    }
  }
}

void runMix(benchmark::State& state, const Mix& mix) {
  const int players = static_cast<int>(state.range(0));
  const int perPlayer = static_cast<int>(state.range(1));
  const int thinkMs = static_cast<int>(state.range(2));
  for (auto _ : state) {
    state.PauseTiming();
    BenchServer server(devserver::HashCost::minimal());
    const int port = server.port;
    Latencies lat;
    std::atomic<int> ready{0};
    Clock::time_point start;
    std::mutex startMutex;
    std::condition_variable go;
    bool started = false;
    state.ResumeTiming();

    double cpu0 = writerCpuSeconds();
    std::vector<std::thread> clients;
    for (int p = 0; p < players; ++p)
      clients.emplace_back(
          [&] { mixSession(port, perPlayer, thinkMs, mix, lat, ready, players, start, startMutex, go, started); });
    for (auto& c : clients) c.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double writerCpu = writerCpuSeconds() - cpu0;

    state.PauseTiming();
    countRequests(state, lat, seconds, {{" p50", 0.50}, {" p99", 0.99}}, {{" p50", 0.50}, {" p99", 0.99}}, true);
    // The writer's CPU per change (registration and log-in included), in milliseconds.
    std::size_t changes = 2 * static_cast<std::size_t>(players);
    if (auto it = lat.byKind.find("finishrace"); it != lat.byKind.end()) changes += it->second.size();
    state.counters["writer cpu ms/change"] = 1000.0 * writerCpu / static_cast<double>(changes);
    server.stop();
    state.ResumeTiming();
  }
}

void BM_ServerMix(benchmark::State& state) { runMix(state, Mix{}); }
void BM_ServerGetOnly(benchmark::State& state) { runMix(state, Mix{100, 0, 0}); }
void BM_ServerFinishOnly(benchmark::State& state) { runMix(state, Mix{0, 0, 100}); }

void BM_ServerLoad(benchmark::State& state) { runLoad(state, true); }
void BM_ServerLoadFastHash(benchmark::State& state) { runLoad(state, false); }

}  // namespace

// players, races per player; one bounded run each.
BENCHMARK(BM_ServerLoad)->Args({64, 5})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoadFastHash)
    ->Args({64, 5})
    ->Args({200, 10})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// players, requests per player, think time per player in milliseconds (0: flat out).
BENCHMARK(BM_ServerMix)
    ->Args({100, 1000, 0})
    ->Args({100, 1000, 11})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerGetOnly)->Args({100, 1000, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerFinishOnly)
    ->Args({100, 200, 0})
    ->Args({100, 200, 50})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// As BENCHMARK_MAIN, and a failing status when any request failed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failedRequests > 0) {
    std::fprintf(stderr, "server_load: %d requests failed (KESTRUN_BENCH_VERBOSE=1 names them)\n",
                 failedRequests.load());
    return 1;
  }
  return 0;
}
