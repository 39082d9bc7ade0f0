// One whole race frame of the running game: the race entered from the
// garage's start button as a player enters it, on the longest legal track
// with ten ghosts, the gas held by the arrow key through the real input.
// A frame is everything the game loop does: the simulation and the
// controllers, the ghosts, the race cinema's update, the camera, the track
// particles, the HUD, and the display-list traversal with its batching into
// draw calls. It runs once with the null backend and once with the GL
// backend in a hidden window (under Xvfb, or SDL's offscreen driver), each
// in a process of its own, since the game's contexts live for the process.
//
// race_frame [--backend null|gl|both] [--frames N] [--screenshot <png>]
// (the screenshot, GL only, shows the last measured frame)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameAssembly.h"
#include "support/ButtonReady.h"
#include "support/InProcessServer.h"
#include "MainRoot.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "context/LayerContext.h"
#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "core/platform/DeviceType.h"
#include "core/utils/LocalDatabase.h"
#include "core/utils/TrackData.h"
#include "model/BuildableTrackPart.h"
#include "model/PlayerModel.h"
#include "model/RaceTrackGhostData.h"
#include "statemachines/race/SharedIngameData.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/files/Files.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "statemachines/application/AppStartOptions.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "statemachines/race/RaceStateMachine.h"
#include "tutorial/TutorialContext.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "ui/KButton.h"

namespace {
constexpr double kFrame = 1.0 / 60;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every catalogue part as often as a track may hold it.
std::shared_ptr<TrackModel> longestLegalTrack() {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& [partId, part] : *GameContext::Instance()->buildableTrackParts())
    for (int i = 0; i < part->maxAmount(); ++i) ids.push_back(partId);
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "longest"}, {"trackpartids", ids}},
                                      GameContext::Instance());
}

// Ten ghosts of the player's car riding along the track's surface, each a
// little faster than the one before, about as fast as the player's car so
// that some stay in the window, four samples a second.
void addTenGhosts(TrackModel& track, const CarDefinition& car) {
  const TrackData& data = *track.trackData();
  std::vector<Vec2> line;
  for (int i = 0; i < data.detailSegmentCount(); ++i)
    for (const Vec2* v : data.getDetailVertsForIndex(i))
      if (line.empty() || std::hypot(v->x - line.back().x, v->y - line.back().y) > 1e-6) line.push_back(*v);
  std::vector<double> along{0};
  for (size_t i = 1; i < line.size(); ++i)
    along.push_back(along.back() + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
  auto at = [&](double s) {
    s = std::clamp(s, 0.0, along.back());
    const size_t i = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), s) - along.begin());
    const size_t b = std::min(i, line.size() - 1), a = b == 0 ? 0 : b - 1;
    const double span = along[b] - along[a], f = span > 0 ? (s - along[a]) / span : 0;
    return Vec2{line[a].x + f * (line[b].x - line[a].x), line[a].y + f * (line[b].y - line[a].y)};
  };
  // As the server sends a ghost's car: its catalogue form, animation steps included.
  nlohmann::json cbm = car.toObject();
  cbm["body"]["animationsteps"] = car.body()->aniSteps();
  const size_t tires = car.tires().size();
  const double px = PhysicsContext::WORLD_SCALE;  // a recording's samples are in pixels
  for (int g = 0; g < 10; ++g) {
    const double speed = 5 + 0.5 * g;  // m/s
    nlohmann::json steps = nlohmann::json::array();
    for (int i = 0; i < 2400; ++i) {
      const double t = 0.25 * i;
      const Vec2 p = at(speed * t);
      nlohmann::json wheels = nlohmann::json::array();
      for (size_t w = 0; w < tires; ++w)
        wheels.push_back({{"x", px * (p.x + (w == 0 ? -1.0 : 1.0))}, {"y", px * (p.y - 0.5)}, {"r", 0}, {"rv", speed}});
      steps.push_back({{"b", {{"x", px * p.x}, {"y", px * (p.y - 1)}, {"r", 0}, {"rv", 0}}}, {"t", wheels}, {"s", t}});
    }
    track.ghostCars().push_back(
        std::make_shared<RaceTrackGhostData>(nlohmann::json{{"ghost", {{"steps", steps}, {"cbm", cbm}}},
                                                            {"playername", "ghost " + std::to_string(g + 1)},
                                                            {"mytime", 600 - g}}));
  }
}

struct Figures {
  std::vector<double> wallMs, cpuMs;
  std::vector<int> drawCalls;
  long long triangles = 0;
  int ghosts = 0;
  std::string backend;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The game in this process, as the game's entry assembles it, raced to the
// measured frames. Returns the process's exit status.
int race(bool gl, int frames, const std::string& screenshot) {
  std::random_device rd;
  const auto folder = std::filesystem::temp_directory_path() / ("kestrun_race_frame_" + std::to_string(rd()));
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (gl && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto server = std::make_unique<testsupport::InProcessServer>(folder / "server");
  if (server->port <= 0) {
    std::fprintf(stderr, "race_frame: no server port\n");
    return 1;
  }
  platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
  platform::Files::setStorageFolder(folder / "client");
  platform::Files::makeFolders(folder / "client");
  DeviceType::init();
  platform::LoopDef def;
  def.headless = !gl;
  def.window.hidden = true;
  def.window.vsync = false;
  platform::Loop loop(def);
  if (!loop.ok()) {
    std::fprintf(stderr, "race_frame: no window: %s\n", loop.error().c_str());
    return 1;
  }
  platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
  AppStartOptions& start = AppStartOptions::current();
  start.serverUrl = "http://127.0.0.1:" + std::to_string(server->port);
  TutorialContext::enabled = false;
  // The game as the executable assembles it; taken down when this returns.
  GameAssembly assembly(loop, [&loop] { loop.requestQuit(); });
  assembly.start();
  ApplicationStateMachine& app = *assembly.applicationStateMachine();
  platform::Stage& stage = loop.stage();

  auto game = [&]() -> GameStateMachine* {
    return app.currentState() == &app.gameRunning() ? app.gameRunning().gameStateMachine() : nullptr;
  };
  auto inState = [&](const char* name) { return game() && std::string(game()->currentName()) == name; };
  auto runUntil = [&](const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop.frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  };
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "race_frame: %s\n", what);
    return 1;
  };
  if (!runUntil([&] { return inState("MainState"); }, 60)) return fail("the main menu was not reached");

  // A ticket from the server with the player's first car on the longest track.
  std::shared_ptr<TicketModel> ticket;
  bool loaded = false;
  ServerAPI::Instance()->ticketLoader().loadTicket(std::nullopt, true, [&](std::shared_ptr<TicketModel> t) {
    ticket = std::move(t);
    loaded = true;
  });
  if (!runUntil([&] { return loaded; }, 30) || !ticket) return fail("no ticket");
  auto& cars = GameContext::Instance()->carDefinitions();
  if (cars.empty()) return fail("no car");
  ticket->setCarDef(cars.begin()->second);
  auto track = longestLegalTrack();
  addTenGhosts(*track, *cars.begin()->second);
  ticket->setTrack(track);

  // The player's way in: the preview, the garage with this ticket (as the
  // preview's car button asks for it), then the garage's start button.
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_load_track", {});
  if (!runUntil([&] { return inState("RacePreviewState"); }, 30)) return fail("no race preview");
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_garage", std::any(ticket));
  if (!runUntil([] { return testsupport::buttonReady("finalystartrace"); }, 30)) return fail("no start button");
  runUntil([] { return false; }, 0.5);  // the garage's pop-ins settle
  {
    const platform::Rectangle r = KButton::getButtonById("finalystartrace")->getBounds(nullptr);
    stage.injectTouch(1, platform::TouchPhase::Began, r.x + r.width / 2, r.y + r.height / 2);
    loop.frame(kFrame);
    stage.injectTouch(1, platform::TouchPhase::Ended, r.x + r.width / 2, r.y + r.height / 2);
    loop.frame(kFrame);
  }
  auto machine = [&]() -> RaceStateMachine* { return game() ? game()->race().raceStateMachine() : nullptr; };
  if (!runUntil([&] { return machine() != nullptr; }, 30)) return fail("no race");
  // Raced as a player before the "quests" sequence: the race starts once
  // the track is built, and a car on its roof is put back at once instead
  // of waiting on the rescue popups.
  if (auto player = ApplicationContext::Instance()->playerModel()) {
    auto& ids = player->finishedTutorialIds();
    ids.erase(std::remove(ids.begin(), ids.end(), "quests"), ids.end());
    if (player->id()) LocalDatabase::Instance()->setValue(*player->id() + "quests", std::nullopt);
  }
  if (!runUntil([&] { return machine() && machine()->currentState() == machine()->race(); }, 120))
    return fail("the race did not start");

  // The gas held with the right arrow key; in the air the left one leans
  // the car back level so that it lands on its wheels.
  bool gasDown = false, brakeDown = false;
  auto drive = [&] {
    RaceStateMachine* r = machine();
    CarModel* model = r ? r->sharedIngameData().carModel.get() : nullptr;
    auto* car = model ? dynamic_cast<CarView*>(model->carView()) : nullptr;
    if (!car) return;
    const double a = std::remainder(model->chassisAngle(), 2 * 3.141592653589793);
    const bool lean = !car->bodyViewDisplay()->allTiresDown() && a > 0.25;
    platform::KeyboardEvent k;
    if (!lean != gasDown) {
      k.keyCode = platform::KeyCode::RIGHT;
      stage.injectKey(!lean, k);
      gasDown = !lean;
    }
    if (lean != brakeDown) {
      k.keyCode = platform::KeyCode::LEFT;
      stage.injectKey(lean, k);
      brakeDown = lean;
    }
  };
  for (int i = 0; i < 60; ++i) {  // a second of racing first
    drive();
    loop.frame(kFrame);
  }
  const double startX = machine()->sharedIngameData().carModel->bodyPixelX();

  Figures f;
  f.backend = loop.backend().driverInfo();
  const auto& controllers = machine()->sharedIngameData().controllerCollection;
  if (GhostCarController* ghosts = controllers ? controllers->ghostCarController() : nullptr)
    f.ghosts = static_cast<int>(ghosts->players().size());
  // Only racing frames are measured: a rescue's frames run but are not
  // counted. The race may also end at the finish line first.
  for (int run = 0; static_cast<int>(f.wallMs.size()) < frames && run < 3 * frames; ++run) {
    RaceStateMachine* r = machine();
    if (!r || r->currentState() == r->finish() || r->currentState() == r->results()) break;
    drive();
    if (r->currentState() != r->race()) {
      loop.frame(kFrame);
      continue;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadCpuMs();
    loop.frame(kFrame);
    const double c1 = threadCpuMs();
    const auto t1 = std::chrono::steady_clock::now();
    f.wallMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    f.cpuMs.push_back(c1 - c0);
    f.drawCalls.push_back(loop.backend().stats().drawCalls);
    f.triangles += loop.backend().stats().triangles;
  }
  if (!screenshot.empty() && !loop.saveScreenshot(screenshot)) std::fprintf(stderr, "race_frame: no screenshot\n");
  RaceStateMachine* r = machine();
  const double driven = r && r->sharedIngameData().carModel ? r->sharedIngameData().carModel->bodyPixelX() - startX : 0;

  const auto mean = [](const auto& v) {
    double s = 0;
    for (auto x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
  };
  std::vector<double> calls(f.drawCalls.begin(), f.drawCalls.end());
  std::printf("race_frame %s backend (%s): %zu racing frames, %d ghosts, %d detail segments\n", gl ? "GL" : "null",
              f.backend.c_str(), f.wallMs.size(), f.ghosts, track->trackData()->detailSegmentCount());
  std::printf("  driven %.0f m\n", driven / 30);
  std::printf("  frame time   mean %.3f ms  p95 %.3f ms  max %.3f ms\n", mean(f.wallMs), percentile(f.wallMs, 0.95),
              percentile(f.wallMs, 1.0));
  std::printf("  thread CPU   mean %.3f ms  p95 %.3f ms\n", mean(f.cpuMs), percentile(f.cpuMs, 0.95));
  std::printf("  draw calls   mean %.1f  p95 %.0f  max %.0f  (%.0f triangles a frame)\n", mean(calls),
              percentile(calls, 0.95), percentile(calls, 1.0),
              calls.empty() ? 0.0 : static_cast<double>(f.triangles) / static_cast<double>(calls.size()));
  std::fflush(nullptr);
  const bool measured = !f.wallMs.empty();
  assembly.takeDown();
  server.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return measured ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string backend = "both";
  int frames = 1800;
  std::string screenshot;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--backend") backend = argv[i + 1];
    else if (a == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    else if (a == "--screenshot") screenshot = argv[i + 1];
  }
  if (backend == "null") return race(false, frames, {});
  if (backend == "gl") return race(true, frames, screenshot);
  int status = 0;
  for (bool gl : {false, true}) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) return race(gl, frames, gl ? screenshot : std::string());
    int s = 0;
    if (child < 0 || waitpid(child, &s, 0) != child || !WIFEXITED(s) || WEXITSTATUS(s) != 0) status = 1;
  }
  return status;
}
