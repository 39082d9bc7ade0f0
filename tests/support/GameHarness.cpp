/*
 * Runs a game and its server in one process and lets the caller drive the frames. start() builds
 * the parts in order of dependence, from clock and folder through server and loop to the game
 * assembly, and stop() releases them. In between, frame() is the one step that moves the game on;
 * waiting and tapping are built from it, so they need a successful start() first.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <random>

#include "core/platform/DeviceType.h"
#include "platform/display/Touch.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "statemachines/application/AppStartOptions.h"
#include "support/ButtonReady.h"
#include "tutorial/TutorialContext.h"
#include "ui/KButton.h"

namespace testsupport {

GameHarness::GameHarness(std::string name) : _name(std::move(name)) { loopDef.headless = true; }

GameHarness::~GameHarness() { stop(); }

bool GameHarness::start() {
  if (frameClock) {
    platform::Clock::useVirtualTime(true, clockStartWallMs);
    _virtualTime = true;
  }
  std::random_device rd;
  // The random number keeps runs with the same name, also at the same time, out of each other's
  // folders.
  folder = std::filesystem::temp_directory_path() / ("kestrun_" + _name + "_" + std::to_string(rd()));
  startServer();
  if (!error.empty()) return false;
  platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
  platform::Files::setStorageFolder(folder / "client");
  platform::Files::makeFolders(folder / "client");
  DeviceType::init();
  openLoop();
  if (halted()) return false;
  if (!loop || !loop->ok()) {
    error = "no window: " + (loop ? loop->error() : std::string("no loop"));
    return false;
  }
  _clock = std::make_unique<platform::FrameClock>(
      platform::FrameClockDef{.fps = 60, .paceDraws = frameClock && !loop->headless()});
  // Tweens advance by the seconds handed to the frame hook; stop() removes it by this id, where 0
  // means none was added.
  _tweens = platform::addFrameHook([](double s) { platform::TweenManager::instance().advance(s); });
  AppStartOptions::current().serverUrl = "http://127.0.0.1:" + std::to_string(port);
  TutorialContext::enabled = false;
  // Server address and tutorial switch are set by now, so an override can still change them before
  // the assembly is made.
  beforeStart();
  if (halted()) return false;
  assembly = std::make_unique<GameAssembly>(*loop, [this] { loop->requestQuit(); });
  assembly->start();
  machine = assembly->applicationStateMachine();
  return true;
}

// Also runs after a start() that gave up halfway and again from the destructor, so each step copes
// with a part that isn't there. The bare pointers machine and server are cleared along with the
// owners they lead into.
void GameHarness::stop() {
  machine = nullptr;
  assembly.reset();
  if (_tweens != 0) platform::removeFrameHook(_tweens);
  _tweens = 0;
  _clock.reset();
  loop.reset();
  stopServer();
  local.reset();
  server = nullptr;
  if (_virtualTime) platform::Clock::useVirtualTime(false);
  _virtualTime = false;
  if (!folder.empty()) {
    std::error_code ec;
    // With the error code overload, a folder that can't be removed doesn't throw out of the
    // destructor.
    std::filesystem::remove_all(folder, ec);
  }
}

void GameHarness::openLoop() { loop = std::make_unique<platform::Loop>(loopDef); }

void GameHarness::startServer() {
  local = std::make_unique<InProcessServer>(folder / "server", devserver::HashCost::minimal(), seedDir);
  if (!local->ok()) {
    error = "no server port";
    return;
  }
  server = local->game.get();
  port = local->port;
}

void GameHarness::stopServer() {
  if (local) local->stop();
}

// Time is counted in frames: the default 40 seconds allow 2400. The condition is tested before
// each frame and once after the last, so even a time-out of 0 tests it once.
bool GameHarness::runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each) {
  const long long frames = std::llround(seconds * 60);
  for (long long i = 0; i < frames; ++i) {
    if (done()) return true;
    frame();
    if (each) each();
  }
  return done();
}

void GameHarness::frame() {
  _clock->step([this](double seconds, bool draw) { loop->frame(seconds, draw); });
}

void GameHarness::tapAt(float x, float y) {
  stage().injectTouch(1, platform::TouchPhase::Began, x, y);
  // This frame lets the game handle the touch going down before it is lifted.
  frame();
  stage().injectTouch(1, platform::TouchPhase::Ended, x, y);
  frame();
}

bool GameHarness::tap(const std::string& id, double seconds) {
  if (!runUntil([&] { return buttonReady(id); }, seconds)) return false;
  // No frame runs between the successful check and this lookup, so the button is still there.
  const platform::Rectangle r = KButton::getButtonById(id)->getBounds(nullptr);
  tapAt(r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

// The state is compared by address with the machine's own running state; inState() and
// inMainMenu() rely on the null and answer false.
GameStateMachine* GameHarness::game() {
  if (!machine || machine->currentState() != &machine->gameRunning()) return nullptr;
  return machine->gameRunning().gameStateMachine();
}

bool GameHarness::inState(const char* name) {
  GameStateMachine* g = game();
  return g && std::string(g->currentName()) == name;
}

bool GameHarness::inMainMenu() {
  GameStateMachine* g = game();
  return g && g->currentState() == &g->main();
}

}  // namespace testsupport
