#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RaceDriver.h"
#include "ScriptCommand.h"
#include "platform/app/Pollers.h"
#include "platform/display/Point.h"

namespace platform {
class Loop;
}
class MainRoot;
class RaceStateMachine;

// Plays a script against the running game, one command after the other,
// from a poller of the frame loop: input goes in between frames, where the
// window's own touches and keys arrive, and through the same stage calls,
// so buttons and keys behave exactly as for a player. Waiting commands look
// again every frame. A failed command logs its script line and ends the game
// with exit status 3; "quit" ends it with 0; at the end of the script the
// game simply goes on.
//
// "event <name>" takes an event raised since the latest tap, tapat, key,
// hold or drive began (the tap that raises it, say), or since the start before any,
// that no earlier event line has taken.
class ScriptRunner {
 public:
  static constexpr double DEFAULT_TIMEOUT_MS = 10000;  // state and event without a timeout
  static constexpr int TOUCH_ID = 1;                   // the finger of scripted taps: the mouse's
  static constexpr std::size_t MAX_EVENTS = 10000;     // kept for event lines, the oldest go first

  ScriptRunner(std::string path, std::vector<ScriptCommand> commands, platform::Loop& loop, MainRoot& root);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  bool failed() const { return _failed; }

 private:
  enum class Step { Done, Waiting, Failed };
  void poll();
  void begin(const ScriptCommand& c);
  Step run(const ScriptCommand& c);
  Step tap(const ScriptCommand& c);
  Step tapAt(platform::Point p);
  Step hold(const ScriptCommand& c);
  Step drag(const ScriptCommand& c);
  Step state(const ScriptCommand& c);
  Step event(const ScriptCommand& c);
  Step screenshot(const ScriptCommand& c);
  Step drive(const ScriptCommand& c);
  Step fail(const std::string& reason);
  void onBusEvent(const std::string& name);
  std::vector<std::string> currentStateNames() const;
  RaceStateMachine* currentRace() const;
  double elapsedMs() const;
  double timeout(const ScriptCommand& c, std::size_t arg, double fallback) const;

  std::string _path;
  std::vector<ScriptCommand> _commands;
  platform::Loop& _loop;
  MainRoot& _root;
  platform::PollerId _poller = 0;
  std::size_t _index = 0;
  bool _begun = false;
  double _startMs = 0;
  int _phase = 0;  // of a command that spans frames (tap, tapat, hold)
  platform::Point _touchAt;
  bool _failed = false;
  bool _finished = false;
  // The player-like driver of a "drive" line, while it runs.
  std::unique_ptr<RaceDriver> _driver;
  // Bus events raised since the latest input command began, not yet taken.
  std::deque<std::string> _events;
};
