// The whole game in a benchmark's process against the local development
// server on a free loopback port: the tests' in-process game
// (tests/support/GameHarness.h), with frames driven by the benchmark.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "support/ButtonReady.h"
#include "support/GameHarness.h"
#include "context/LayerContext.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/time/Clock.h"
#include "statemachines/game/GameStateMachine.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/KButton.h"

namespace bench {

struct GameOptions {
  bool gl = false;          // a hidden window with the GL backend; else headless
  bool frameClock = false;  // every frame moves the game's clock by exactly 1/60 s
  std::string seedDir;      // the server's seed data; empty: the sources'
};

// The game, without its tutorial, against a server of its own. Frames,
// waits and taps are the harness's: frame(), runUntil(done, seconds, each),
// tap(id, seconds), game(), inState(name).
class Game : public testsupport::GameHarness {
 public:
  explicit Game(const GameOptions& o) : GameHarness("bench") {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (o.gl && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    loopDef.headless = !o.gl;
    loopDef.window.hidden = true;
    loopDef.window.vsync = false;
    frameClock = o.frameClock;
    clockStartWallMs = platform::Clock::nowMs();  // the server's times agree
    seedDir = o.seedDir;
    start();
  }
  bool ok() const { return error.empty(); }

  // The race's machine while the game is in its race; else null.
  RaceStateMachine* race() {
    GameStateMachine* g = game();
    return g && g->currentState() == &g->race() ? g->race().raceStateMachine() : nullptr;
  }
  // Takes the game down as the executable does and ends the process.
  [[noreturn]] void exit(int status) {
    stop();
    std::exit(status);
  }
};

}  // namespace bench
