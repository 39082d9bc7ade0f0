#pragma once
// The whole game inside this process against the development server on a
// free loopback port, assembled and taken down as the game executable does
// it (GameAssembly), its frames driven by the caller on the frame clock the
// executable's --frame-clock runs (platform::FrameClock). The tests' fixture
// (InProcessGame) and the benchmarks' game (bench/BenchGame.h) are this.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameAssembly.h"
#include "platform/app/FrameClock.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/Loop.h"
#include "platform/display/Stage.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "support/InProcessServer.h"

namespace testsupport {

class GameHarness {
 public:
  // `name` tells the temporary folder apart.
  explicit GameHarness(std::string name);
  virtual ~GameHarness();  // stop()
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The server, the storage folder, the loop and the game, without its
  // tutorial; false with `error` saying why, or when a hook halted().
  bool start();
  // Takes the game down in reverse, then the server and the folder.
  void stop();

  // Runs frames of 1/60 s until done() or the time-out, in seconds of the
  // game's clock (frames / 60); each() after every frame.
  bool runUntil(const std::function<bool()>& done) { return runUntil(done, waitSeconds); }
  bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {});
  // One frame of 1/60 s. On the frame clock the game's clock moves by
  // exactly that and the next frame may follow at once; frames keep real
  // time only while a server request or a store statement is under way, so
  // the server has the time it needs whatever the machine's load. A window
  // is drawn about 30 times a real second then (a screenshot draws for
  // itself); a headless game draws every frame.
  void frame();

  // A touch down and up at a stage point, one frame apart, as the mouse makes it.
  void tapAt(float x, float y);
  // Once the button with that id is on the stage and takes taps (within
  // `seconds` of the game's clock), a tap at the centre of its bounds.
  bool tap(const std::string& id, double seconds);

  platform::Stage& stage() { return loop->stage(); }
  // The running game's machine; null before the running game is reached.
  GameStateMachine* game();
  bool inState(const char* name);
  bool inMainMenu();

  // Set before start().
  platform::LoopDef loopDef;  // headless by default; a fixture may set the window
  // Timers, delayed calls and tweens on the frame clock (1/60 s a frame)
  // instead of real time, so that a game plays the same however fast the
  // frames go. Off only for a run that needs the wall clock.
  bool frameClock = true;
  double clockStartWallMs = 1.7e12;  // the frame clock's wall time at the start, ms since the epoch
  std::string seedDir;               // the server's seed data; empty: the sources'
  double waitSeconds = 40;           // runUntil's time-out when none is given, game seconds

  std::filesystem::path folder;  // the server's data and the game's storage, removed by stop()
  std::unique_ptr<InProcessServer> local;
  devserver::GameServer* server = nullptr;  // the local server's game, for its records
  int port = -1;
  std::unique_ptr<platform::Loop> loop;
  std::unique_ptr<GameAssembly> assembly;
  ApplicationStateMachine* machine = nullptr;  // the assembly's
  std::string error;                           // why start() failed

 protected:
  // The loop the game runs in; by default from loopDef.
  virtual void openLoop();
  // What a user prepares once the server, the loop and the storage folder
  // are there and the game is not yet started (a stand-in server in front of
  // the real one through AppStartOptions, a store file).
  virtual void beforeStart() {}
  // Whether a hook failed on its own terms (a test's assertion): start()
  // goes no further then.
  virtual bool halted() { return false; }

  void startServer();
  void stopServer();

 private:
  std::string _name;
  std::unique_ptr<platform::FrameClock> _clock;
  platform::FrameHookId _tweens = 0;
  bool _virtualTime = false;
};

}  // namespace testsupport
