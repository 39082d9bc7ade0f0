// How fair the seed data is to a newcomer: each catalogue car, at level 1
// and fully upgraded, raced by the game's player-like driver (RaceDriver) in
// the running game against the local development server, on the frame clock.
// The driver has a person's reactions (ReactingDriver): it acts 0.2 s after
// what it sees and holds a key at least 0.15 s.
// Every run is a new player in a process of its own, past the tutorial's
// races and "startrace3" (so the race clock counts) but before "quests" (so a
// car on its roof is put back on its wheels for nothing, at the cost of its
// time): it races the first five tickets the server deals it (a ticket not
// finished in time is skipped, as a player skips it, for the next), then
// each computer player's track. Runs differ in how many frames after the
// lights the driver first gives gas.
//
// race_fairness [--runs N] [--jobs J] [--cars id,id,...] [--levels 1,tutorial,top]
// (level "tutorial": the engine one step up, the tutorial's upgrade)
// For tuning: race_fairness --child <car> <level> <run> [<part,part,...>] races
// one newcomer (or tracks of those parts, "/" between tracks) and prints its RESULT lines;
// RACE_FAIRNESS_FAILURES lists the races not finished, RACE_FAIRNESS_TRACE
// the car's pose twice a second, RACE_FAIRNESS_SEED=<folder> races another
// seed data folder than the sources' (for trying data), RACE_FAIRNESS_HELD_GAS,
// RACE_FAIRNESS_NOSE_UP=<rad> and RACE_FAIRNESS_REACTIONS=<delay frames>,<hold
// frames> (default 12,9; 0,0 is the game's driver as it is) change the driver, RACE_FAIRNESS_LOG keeps
// the children's game logs.
// (the bench's server gets the seed data with money enough, no level gate
// for buying and upgrading the car under test and no mechanic's visit between
// its races; nothing a race uses changes)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "RaceDriver.h"
#include "ReactingDriver.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "controller/ControllerCollection.h"
#include "controller/RaceTimeController.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/time/Clock.h"
#include "model/PlayerModel.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "core/utils/TrackData.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "serverapi/CarLoader.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "statemachines/race/SharedIngameData.h"

using nlohmann::json;

namespace {

json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string w; std::getline(in, w, ',');)
    if (!w.empty()) out.push_back(w);
  return out;
}

// The seed data raced: the sources' unless RACE_FAIRNESS_SEED names another folder.
std::filesystem::path seedDir() {
  const char* d = std::getenv("RACE_FAIRNESS_SEED");
  return d && *d ? std::filesystem::path(d) : std::filesystem::path(KESTRUN_SERVER_SEED_DIR);
}

// The seed data with money enough, every car buyable at once and never due
// at the mechanic.
std::string benchSeed(const std::filesystem::path& folder) {
  const std::filesystem::path seed = seedDir(), out = folder / "seed";
  std::filesystem::create_directories(out);
  for (const auto& f : std::filesystem::directory_iterator(seed))
    std::filesystem::copy_file(f.path(), out / f.path().filename(), std::filesystem::copy_options::overwrite_existing);
  json eco = readJson(out / "economy.json");
  eco["startresources"] = {{"currencyA", 1e8}, {"currencyB", 1e6}, {"premium", 1e5}};
  std::ofstream(out / "economy.json") << eco.dump(1);
  json cars = readJson(out / "cars.json");
  // A newcomer here races one car far more often than its mechanic allows
  // between services; the bench is about the races, not the waiting.
  for (auto& c : cars) {
    c["minlevel"] = 0;
    c["maxracesuntilmaintenance"] = 100000;
    c["racesuntilmaintenance"] = 100000;
  }
  std::ofstream(out / "cars.json") << cars.dump(1);
  return out.string();
}

struct Result {
  std::string set, track;
  bool finished = false;
  double time = 0, limit = 0;
  double reached = 0, length = 0;  // m: the car's furthest x, the track's end
};

class Newcomer {
 public:
  Newcomer(bench::Game& g, int run) : _g(g), _run(run) {}

  // Waits for a server call's reply; false when none came.
  bool call(const std::function<void(ServerAPI::Callback)>& send, json* reply = nullptr) {
    bool done = false;
    send([&](const json& r) {
      if (reply) *reply = r;
      done = true;
    });
    return _g.runUntil([&] { return done; }, 60);
  }
  bool refreshPlayer() {
    bool done = false;
    ApplicationContext::Instance()->updateMyPlayerModel([&] { done = true; });
    return _g.runUntil([&] { return done; }, 60);
  }
  bool loadCar(const std::string& dbId) {
    bool done = false;
    GameContext::Instance()->carLoader().loadCars({dbId}, [&] { done = true; });
    return _g.runUntil([&] { return done; }, 60);
  }

  // Past the tutorial's two races and its "startrace3", before "quests".
  bool passTutorial() {
    ServerAPI* api = ServerAPI::Instance();
    for (const char* id : {"tutorialrace1", "tutorialrace2"})
      if (!call([&](ServerAPI::Callback cb) { api->finishTutorial(id, 45, json::object(), cb); })) return false;
    for (const char* id : {"startrace", "racecontrolls", "startrace2", "startrace3"})
      if (!call([&](ServerAPI::Callback cb) { api->finishTutorialId(id, cb); })) return false;
    return refreshPlayer();
  }

  // The car under test, bought unless it is the starter car; level "top":
  // fully upgraded in the garage's three rows, "tutorial": the engine one
  // step up, as the tutorial has the player do before the first real race.
  std::shared_ptr<CarDefinition> car(const std::string& carId, const std::string& level) {
    ServerAPI* api = ServerAPI::Instance();
    auto player = ApplicationContext::Instance()->playerModel();
    std::string dbId;
    for (const auto& id : player->carDBIds()) {
      auto it = GameContext::Instance()->carDefinitions().find(id);
      if (it != GameContext::Instance()->carDefinitions().end() && it->second->carId().value_or("") == carId) dbId = id;
    }
    if (dbId.empty()) {
      json reply;
      if (!call([&](ServerAPI::Callback cb) { api->buyCar(carId, cb); }, &reply)) return nullptr;
      dbId = reply.value("id", "");
      if (dbId.empty() || !refreshPlayer() || !loadCar(dbId)) return nullptr;
    }
    if (level == "top" || level == "tutorial") {
      for (const char* part : {"body", "engine", "tire"}) {
        const int steps = level == "top" ? 10 : std::string(part) == "engine" ? 1 : 0;
        for (int i = 0; i < steps; ++i)
          if (!call([&](ServerAPI::Callback cb) { api->upgradeCarPart(dbId, part, cb); })) return nullptr;
      }
      if (!refreshPlayer() || !loadCar(dbId)) return nullptr;
    }
    auto it = GameContext::Instance()->carDefinitions().find(dbId);
    return it == GameContext::Instance()->carDefinitions().end() ? nullptr : it->second;
  }

  // One race of the ticket in the car from the preview and the garage to
  // the finish, the time-out or a race that stands still past its limit;
  // then back to the main menu.
  Result race(std::shared_ptr<TicketModel> ticket, std::shared_ptr<CarDefinition> car, const std::string& set) {
    Result out;
    nextRace();
    out.set = set;
    out.track = ticket->track() ? ticket->track()->uid() : "";
    auto request = [](const char* t, std::any d = {}) {
      StateMachineDispatcher::Instance().sendSwitchStateRequest(t, std::move(d));
    };
    request("gsm_load_track");
    if (!_g.runUntil([&] { return _g.inState("RacePreviewState"); }, 60)) return out;
    request("gsm_garage", ticket);
    if (!_g.runUntil([&] { return _g.inState("GarageState"); }, 30)) return out;
    // What the garage's start button does with the chosen car.
    json reply;
    if (!call(
            [&](ServerAPI::Callback cb) {
              ServerAPI::Instance()->setCarForTicket(ticket->id().value_or(""), car->dbId().value_or(""), {}, cb);
            },
            &reply))
      return out;
    ticket->setCarInfo(reply);
    if (!refreshPlayer()) return out;
    auto handOver = std::make_shared<RacingStateData>();
    handOver->ticket = ticket;
    request("gsm_race", handOver);
    if (!_g.runUntil([&] { return _g.race() != nullptr; }, 30)) return out;

    RaceDriver::Options o;
    o.gasInLights = false;
    o.startDelayFrames = 2 * _run;
    if (const char* d = std::getenv("RACE_FAIRNESS_HELD_GAS"); d && *d) o.heldGas = true;
    if (const char* d = std::getenv("RACE_FAIRNESS_NOSE_UP")) o.noseUpLimit = std::atof(d);
    bench::ReactingDriver::Reactions reactions;
    if (const char* d = std::getenv("RACE_FAIRNESS_REACTIONS"); d && *d)
      std::sscanf(d, "%d,%d", &reactions.delayFrames, &reactions.holdFrames);
    bench::ReactingDriver driver(RaceDriver::arrowKeys(_g.stage()), o, reactions);
    RaceStateMachine* r = _g.race();
    out.limit = ticket->track()->getMaxRacingTime();
    out.length = ticket->track()->trackData()->max().x;
    const auto over = [&] {
      r = _g.race();
      if (!r) return true;
      State* s = r->currentState();
      return s == r->finish() || s == r->results() || s == r->timeout();
    };
    _g.runUntil(over, out.limit + 240, [&] {
      if (!(r = _g.race())) return;
      driver.drive(r);
      if (auto& m = r->sharedIngameData().carModel; m && m->carBody()) {
        out.reached = std::max(out.reached, static_cast<double>(m->carBody()->GetPosition().x));
        static const bool trace = std::getenv("RACE_FAIRNESS_TRACE") != nullptr;
        shoot(m->carBody()->GetPosition().x);
        if (trace && (++_traced % 30) == 0) {
          const b2Body* b = m->carBody();
          std::fprintf(stderr, "trace %.1f s x %.1f y %.1f a %.2f v %.1f %.1f gas %d brake %d state %s\n",
                       _traced / 60.0, b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                       b->GetLinearVelocity().y, driver.gas(), driver.brake(),
                       r->currentState() == r->race() ? "race" : "other");
        }
      }
    });
    driver.release();
    if (r && r->sharedIngameData().controllerCollection)
      out.time = r->sharedIngameData().controllerCollection->raceTimeController()->raceTime();
    out.finished = r && (r->currentState() == r->finish() || r->currentState() == r->results());
    if (out.finished) {
      // The finish is reported; the bonus video declined.
      _g.runUntil([&] { return !_g.race() || _g.race()->currentState() == _g.race()->results(); }, 60,
                  [&] {
                    if (KButton* b = KButton::getButtonById("watchad.close"); b && b->stage())
                      _g.tap("watchad.close", 1);
                  });
    }
    request("gsm_main");
    _g.runUntil([&] { return _g.inState("MainState"); }, 60);
    return out;
  }

  std::shared_ptr<TicketModel> randomTicket() {
    std::shared_ptr<TicketModel> t;
    bool done = false;
    ServerAPI::Instance()->ticketLoader().loadTicket(std::nullopt, true, [&](std::shared_ptr<TicketModel> got) {
      t = std::move(got);
      done = true;
    });
    _g.runUntil([&] { return done; }, 60);
    return t;
  }
  std::shared_ptr<TicketModel> ticketFor(const std::string& trackId) {
    json reply;
    if (!call([&](ServerAPI::Callback cb) { ServerAPI::Instance()->getTicketForTrack(trackId, cb); }, &reply))
      return nullptr;
    return std::make_shared<TicketModel>(&reply);
  }
  void skip() {
    call([&](ServerAPI::Callback cb) { ServerAPI::Instance()->skipTrack(cb); });
  }

 private:
  // With RACE_FAIRNESS_SHOTS: a picture of every second of racing.
  void shoot(double x) {
    static const std::vector<std::string> shots = [] {
      const char* d = std::getenv("RACE_FAIRNESS_SHOTS");
      return d && *d ? split(d) : std::vector<std::string>{};
    }();
    static const int every = shots.size() >= 4 ? std::max(1, std::atoi(shots[3].c_str())) : 60;
    if (shots.empty() || (++_shot % every) != 0) return;
    if (shots.size() >= 3 && (x < std::atof(shots[1].c_str()) || x > std::atof(shots[2].c_str()))) return;
    char name[64];
    std::snprintf(name, sizeof name, "/race%d_%06.2fs_%04.0fm.png", _races, _shot / 60.0, x);
    _g.loop->saveScreenshot(shots[0] + name);
  }

 public:
  void nextRace() {
    ++_races;
    _shot = 0;
  }

 private:
  bench::Game& _g;
  int _run;
  int _traced = 0;
  int _shot = 0, _races = 0;
};

void print(const std::string& car, const std::string& level, int run, const Result& r) {
  std::printf("RESULT %s\n", json{{"car", car},
                                  {"level", level},
                                  {"run", run},
                                  {"set", r.set},
                                  {"track", r.track},
                                  {"finished", r.finished},
                                  {"time", r.time},
                                  {"limit", r.limit},
                                  {"reached", std::round(r.reached)},
                                  {"length", std::round(r.length)}}
                                 .dump()
                                 .c_str());
  std::fflush(stdout);
}

// Races of one track (part ids), for tuning: the newcomer's ticket with that track.
int child(const std::string& carId, const std::string& level, int run, const std::string& parts = {}) {
  std::random_device rd;
  const auto tmp = std::filesystem::temp_directory_path() / ("kestrun_fairness_" + std::to_string(rd()));
  bench::GameOptions o;
  o.frameClock = true;
  if (const char* d = std::getenv("RACE_FAIRNESS_SHOTS"); d && *d) {
    o.gl = true;
    std::filesystem::create_directories(split(d)[0]);
  }
  o.seedDir = benchSeed(tmp);
  bench::Game g(o);
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "race_fairness: %s %s run %d: %s\n", carId.c_str(), level.c_str(), run, what);
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    g.exit(1);
  };
  if (!g.ok()) fail(g.error.c_str());
  if (!g.runUntil([&] { return g.inState("MainState"); }, 120)) fail("no main menu");
  Newcomer n(g, run);
  if (!n.passTutorial()) fail("the tutorial's records");
  auto car = n.car(carId, level);
  if (!car) fail("no car");
  if (!parts.empty()) {
    // Tracks separated by "/", each raced once on a ticket of its own.
    std::stringstream tracks(parts);
    int index = 0;
    for (std::string one; std::getline(tracks, one, '/'); ++index) {
      auto t = n.randomTicket();
      if (!t) fail("no ticket");
      json ids = split(one);
      t->setTrack(std::make_shared<TrackModel>(json{{"_id", "probe"}, {"trackpartids", ids}}, GameContext::Instance()));
      Result r = n.race(t, car, "probe");
      r.track = "probe" + std::to_string(index);
      print(carId, level, run, r);
      if (!r.finished) n.skip();
    }
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    g.exit(0);
  }
  const double start = platform::Clock::counterMs();
  for (int i = 0; i < 5; ++i) {
    auto t = n.randomTicket();
    if (!t || !t->track()) fail("no ticket");
    const Result r = n.race(t, car, "newcomer");
    print(carId, level, run, r);
    if (!r.finished) n.skip();
  }
  // The newcomer's pace: the level after the first five tickets and
  // the game's time they took (races, loading, results; no menu time).
  if (n.refreshPlayer()) {
    auto me = ApplicationContext::Instance()->playerModel();
    std::printf(
        "PACE %s\n",
        json{{"level", me->level()}, {"seconds", (platform::Clock::counterMs() - start) / 1000}}.dump().c_str());
  }
  for (const auto& p : readJson(seedDir() / "players.json")) {
    auto t = n.ticketFor(p["track"]["_id"]);
    if (!t || !t->track()) fail("no ticket for a computer track");
    Result r = n.race(t, car, "computer");
    r.track = p.value("playername", r.track);
    print(carId, level, run, r);
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  g.exit(0);
}

struct Tally {
  int races = 0, finished = 0;
  double time = 0, worstMargin = 1e9, limit = 0;
  void add(const json& r) {
    ++races;
    limit = r["limit"];
    if (!r["finished"].get<bool>()) return;
    ++finished;
    time += r["time"].get<double>();
    worstMargin = std::min(worstMargin, r["limit"].get<double>() - r["time"].get<double>());
  }
  std::string cell() const {
    char b[96];
    if (finished == 0) std::snprintf(b, sizeof b, "0 %% (%d)", races);
    else std::snprintf(b, sizeof b, "%.0f %% · %.1f s", 100.0 * finished / races, time / finished);
    return b;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "--child")
    return child(argv[2], argv[3], std::atoi(argv[4]), argc > 5 ? argv[5] : "");
  int runs = 20, jobs = 4;
  std::vector<std::string> cars, levels{"1", "tutorial", "top"};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--cars") cars = split(argv[i + 1]);
    else if (a == "--levels") levels = split(argv[i + 1]);
  }
  if (cars.empty())
    for (const auto& c : readJson(seedDir() / "cars.json")) cars.push_back(c["carid"]);

  struct Job {
    std::string car, level;
    int run;
    std::filesystem::path out;
  };
  std::vector<Job> todo;
  const auto outDir = std::filesystem::temp_directory_path() / ("kestrun_fairness_out_" + std::to_string(getpid()));
  std::filesystem::create_directories(outDir);
  for (const auto& c : cars)
    for (const auto& l : levels)
      for (int r = 0; r < runs; ++r)
        todo.push_back({c, l, r, outDir / (c + "_" + l + "_" + std::to_string(r) + ".txt")});
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  int failed = 0;
  while (next < todo.size() || !running.empty()) {
    while (next < todo.size() && static_cast<int>(running.size()) < jobs) {
      const Job& j = todo[next];
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        if (!std::freopen(j.out.c_str(), "w", stdout)) std::_Exit(1);
        if (!std::getenv("RACE_FAIRNESS_LOG") && !std::freopen("/dev/null", "w", stderr)) std::_Exit(1);
        execl("/proc/self/exe", argv[0], "--child", j.car.c_str(), j.level.c_str(), std::to_string(j.run).c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(1);
      }
      running[pid] = next++;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    running.erase(done);
  }

  // car, level -> set or track -> tally; per run, the newcomer's finished tickets.
  std::map<std::pair<std::string, std::string>, std::map<std::string, Tally>> table;
  std::map<std::pair<std::string, std::string>, std::pair<int, int>> fourOfFive;  // runs with >= 4, runs
  // car, level -> the sum of the levels reached after the first five tickets, of their game time, runs
  std::map<std::pair<std::string, std::string>, std::tuple<double, double, int>> pace;
  std::map<std::pair<std::string, std::string>, int> twoTracks;  // runs whose first five tickets had two tracks
  std::vector<std::string> tracks;
  for (const Job& j : todo) {
    std::ifstream in(j.out);
    int newcomerFinished = 0, newcomerRaces = 0;
    std::vector<std::string> newcomerTracks;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("PACE ", 0) == 0) {
        const json p = json::parse(line.substr(5), nullptr, false);
        auto& [levels, seconds, count] = pace[{j.car, j.level}];
        levels += p.value("level", 0);
        seconds += p.value("seconds", 0.0);
        ++count;
      }
      if (line.rfind("RESULT ", 0) != 0) continue;
      const json r = json::parse(line.substr(7));
      const std::string key =
          r["set"] == "newcomer" ? std::string("the first five tickets") : r["track"].get<std::string>();
      if (std::find(tracks.begin(), tracks.end(), key) == tracks.end()) tracks.push_back(key);
      table[{j.car, j.level}][key].add(r);
      if (!r["finished"].get<bool>() && std::getenv("RACE_FAIRNESS_FAILURES"))
        std::fprintf(stderr, "not finished: %s %s run %d %s at %.0f of %.0f m after %.0f s\n", j.car.c_str(),
                     j.level.c_str(), j.run, r["track"].get<std::string>().c_str(), r["reached"].get<double>(),
                     r["length"].get<double>(), r["time"].get<double>());
      if (r["set"] == "newcomer") {
        ++newcomerRaces;
        newcomerFinished += r["finished"].get<bool>();
        if (std::find(newcomerTracks.begin(), newcomerTracks.end(), r["track"]) == newcomerTracks.end())
          newcomerTracks.push_back(r["track"]);
      }
    }
    auto& f = fourOfFive[{j.car, j.level}];
    if (newcomerRaces == 5) {
      ++f.second;
      f.first += newcomerFinished >= 4;
      twoTracks[{j.car, j.level}] += newcomerTracks.size() >= 2;
    }
  }
  std::printf("race_fairness: %d runs per car and level, %d failed\n\n", runs, failed);
  std::printf("| car | level | 4 of the first 5 | two tracks in them |");
  for (const auto& t : tracks) std::printf(" %s |", t.c_str());
  std::printf(" least time left |\n|---|---|---|---|");
  for (std::size_t i = 0; i < tracks.size(); ++i) std::printf("---|");
  std::printf("---|\n");
  for (const auto& c : cars)
    for (const auto& l : levels) {
      auto& row = table[{c, l}];
      const auto& f = fourOfFive[{c, l}];
      std::printf("| %s | %s | %.0f %% | %.0f %% |", c.c_str(), l.c_str(), f.second ? 100.0 * f.first / f.second : 0.0,
                  f.second ? 100.0 * twoTracks[{c, l}] / f.second : 0.0);
      double margin = 1e9;
      for (const auto& t : tracks) {
        std::printf(" %s |", row[t].cell().c_str());
        if (row[t].finished) margin = std::min(margin, row[t].worstMargin);
      }
      if (margin < 1e8) std::printf(" %.1f s |\n", margin);
      else std::printf(" – |\n");
    }
  std::printf("\npace: the mean level after the first five tickets, their mean game time\n");
  for (const auto& [key, p] : pace) {
    const auto& [levels, seconds, count] = p;
    std::printf("%s %s: level %.2f after %.0f s\n", key.first.c_str(), key.second.c_str(), levels / count,
                seconds / count);
  }
  std::error_code ec;
  std::filesystem::remove_all(outDir, ec);
  return failed == 0 ? 0 : 1;
}
