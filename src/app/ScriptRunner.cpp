/*
 * Plays the commands from poll, which the frame loop calls: it begins the current command once,
 * then runs it again on each poll until it is done or has failed. Commands that finish at once
 * follow each other within one poll, while a waiting one gives the frame back to the game. What a
 * command must remember between polls lies in _phase, _startMs, _touchAt and _driver, as its
 * handler starts afresh each time. Bus events arrive separately through onBusEvent and are queued
 * for event lines.
 */
#include "ScriptRunner.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "MainRoot.h"
#include "TextLayoutCheck.h"
#include "core/localisation/LocaProvider.h"
#include "ui/ScriptTapTarget.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/statemachine/State.h"
#include "platform/app/Loop.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "statemachines/application/ApplicationStateMachine.h"
#include "statemachines/game/GameStateMachine.h"
#include "statemachines/race/RaceStateMachine.h"

namespace {
// The demangled name carries its namespaces, and the mangled one stands in if demangling fails.
// __cxa_demangle allocates with malloc, so the buffer is copied and then freed; free accepts null.
std::string className(const State& s) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(s).name();
  std::free(name);
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}
}  // namespace

ScriptRunner::ScriptRunner(std::string path, std::vector<ScriptCommand> commands, platform::Loop& loop, MainRoot& root)
    : _path(std::move(path)), _commands(std::move(commands)), _loop(loop), _root(root) {
  // The observer and the poller both capture this, so the destructor has to take both back before
  // the object goes.
  GlobalEventDispatcher::Instance().setObserver([this](const std::string& name) { onBusEvent(name); });
  _poller = platform::registerPoller([this] { poll(); });
  // Logged from the members, as the parameters have been moved from.
  Logger::Log("script: playing " + _path + " (" + std::to_string(_commands.size()) + " commands)");
}

ScriptRunner::~ScriptRunner() {
  platform::unregisterPoller(_poller);
  GlobalEventDispatcher::Instance().setObserver(nullptr);
}

void ScriptRunner::onBusEvent(const std::string& name) {
  if (_finished) return;
  _events.push_back(name);
  // The queue stays bounded when no event line empties it: the 10001st event pushes out the first.
  if (_events.size() > MAX_EVENTS) _events.pop_front();
}

double ScriptRunner::elapsedMs() const { return platform::Clock::counterMs() - _startMs; }

// For "state Menu" argument 1 is missing and the fallback holds; for "state Menu 500" the result
// is 500.
double ScriptRunner::timeout(const ScriptCommand& c, std::size_t arg, double fallback) const {
  return arg < c.args.size() ? std::strtod(c.args[arg].c_str(), nullptr) : fallback;
}

// _index moves on only after Done, so during a wait or a failure it still names the command at
// work, which fail relies on. An empty script goes straight to the closing message.
void ScriptRunner::poll() {
  while (!_finished && _index < _commands.size()) {
    if (_loop.quitRequested()) return;  // the game is ending on its own (or by the last command)
    const ScriptCommand& c = _commands[_index];
    if (!_begun) begin(c);
    const Step step = run(c);
    if (step == Step::Waiting) return;
    if (step == Step::Failed) {
      _finished = true;
      return;
    }
    ++_index;
    _begun = false;
  }
  // Reached after the last command or after quit, which has set _finished itself. Setting it here
  // makes the closing message appear once, though the poller keeps calling.
  if (!_finished) {
    _finished = true;
    if (!_loop.quitRequested()) Logger::Log("script: end of " + _path + " reached; the game goes on");
  }
}

// Runs once per command, before its first step. Events are cleared before the input goes in, so
// those the input raises at once are kept: after "tap ok" and "wait 500", an event line still
// finds what was raised during either.
void ScriptRunner::begin(const ScriptCommand& c) {
  _begun = true;
  _phase = 0;
  _startMs = platform::Clock::counterMs();
  if (c.word == "tap" || c.word == "tapat" || c.word == "key" || c.word == "hold" || c.word == "drag" ||
      c.word == "type" || c.word == "suspend" || c.word == "resume" || c.word == "drive") {
    _events.clear();  // an event wait looks no further back than the latest input
  }
  Logger::Log("script: " + std::to_string(c.line) + ": " + c.text);
}

// Returns Failed so that a handler can end with "return fail(...)"; poll then stops the script for
// good.
ScriptRunner::Step ScriptRunner::fail(const std::string& reason) {
  const ScriptCommand& c = _commands[_index];
  Logger::LogError("script: " + _path + ":" + std::to_string(c.line) + ": \"" + c.text + "\" failed: " + reason);
  _failed = true;
  _loop.requestQuit();
  return Step::Failed;
}

// Called again on every poll while the command waits, so a branch that injects input and then
// waits needs _phase to avoid injecting it twice.
ScriptRunner::Step ScriptRunner::run(const ScriptCommand& c) {
  platform::Stage& stage = _loop.stage();
  if (c.word == "tap") return tap(c);
  if (c.word == "tapat") {
    return tapAt({static_cast<float>(std::strtod(c.args[0].c_str(), nullptr)),
                  static_cast<float>(std::strtod(c.args[1].c_str(), nullptr))});
  }
  // One press or one release: a key put down here stays down until a later line lets it go, unlike
  // with hold.
  if (c.word == "key") {
    platform::KeyboardEvent key;
    key.keyCode = static_cast<int>(std::strtol(c.args[0].c_str(), nullptr, 10));
    stage.injectKey(c.args[1] == "down", key);
    return Step::Done;
  }
  if (c.word == "hold") return hold(c);
  if (c.word == "drag") return drag(c);
  if (c.word == "type") {
    // The words as typed, one blank between them, into whatever takes the keyboard.
    std::string text;
    for (const std::string& word : c.args) text += (text.empty() ? "" : " ") + word;
    stage.injectText(text);
    return Step::Done;
  }
  if (c.word == "suspend" || c.word == "resume") {
    // The game going to the background and coming back, as a window losing and regaining focus.
    stage.setActive(c.word == "resume");
    return Step::Done;
  }
  if (c.word == "wait") return elapsedMs() >= timeout(c, 0, 0) ? Step::Done : Step::Waiting;
  if (c.word == "state") return state(c);
  if (c.word == "event") return event(c);
  if (c.word == "screenshot") return screenshot(c);
  if (c.word == "checktexts") return checkTexts(c);
  if (c.word == "drive") return drive(c);
  if (c.word == "quit") {
    Logger::Log("script: quit");
    // Done together with _finished ends the script without setting _failed, which tells a wanted
    // end from a failure.
    _finished = true;
    _loop.requestQuit();
    return Step::Done;
  }
  return fail("unknown command \"" + c.word + "\"");
}

// The timeout covers only the search for the button. Without one the limit is 0, so a button not
// found at the first look fails the command.
ScriptRunner::Step ScriptRunner::tap(const ScriptCommand& c) {
  if (_phase == 0) {
    ScriptTapTarget target = ScriptTapTarget::find(_loop.stage(), c.args[0]);
    if (!target.button) {
      if (elapsedMs() < timeout(c, 1, 0)) return Step::Waiting;
      return fail(target.problem);
    }
    Logger::Log("script: tapping \"" + c.args[0] + "\" at " + std::to_string(static_cast<int>(target.centre.x)) + " " +
                std::to_string(static_cast<int>(target.centre.y)));
    return tapAt(target.centre);
  }
  // The finger is already down, so the target is not looked for again: the touch may have moved or
  // removed the button.
  return tapAt(_touchAt);
}

// The finger goes down in one frame and comes up at the same place in the
// next, as a quick tap of a player's.
ScriptRunner::Step ScriptRunner::tapAt(platform::Point p) {
  platform::Stage& stage = _loop.stage();
  // Shares _phase with tap, which must still be 0 on the first call. The point is kept in
  // _touchAt, and the second call ignores its argument.
  if (_phase == 0) {
    _phase = 1;
    _touchAt = p;
    stage.injectTouch(TOUCH_ID, platform::TouchPhase::Began, p.x, p.y);
    return Step::Waiting;
  }
  stage.injectTouch(TOUCH_ID, platform::TouchPhase::Ended, _touchAt.x, _touchAt.y);
  return Step::Done;
}

ScriptRunner::Step ScriptRunner::hold(const ScriptCommand& c) {
  platform::KeyboardEvent key;
  key.keyCode = static_cast<int>(std::strtol(c.args[0].c_str(), nullptr, 10));
  // The press goes in once, while the release waits for the time to pass. With 0 ms both happen in
  // the same poll.
  if (_phase == 0) {
    _phase = 1;
    _loop.stage().injectKey(true, key);
  }
  if (elapsedMs() < timeout(c, 1, 0)) return Step::Waiting;
  _loop.stage().injectKey(false, key);
  return Step::Done;
}

// The finger goes down at the first point, moves on a straight line, one
// step a frame, and comes up at the second point after the given time (a
// swipe that scrolls a list).
ScriptRunner::Step ScriptRunner::drag(const ScriptCommand& c) {
  auto num = [&](std::size_t i) { return static_cast<float>(std::strtod(c.args[i].c_str(), nullptr)); };
  const platform::Point from{num(0), num(1)}, to{num(2), num(3)};
  platform::Stage& stage = _loop.stage();
  if (_phase == 0) {
    _phase = 1;
    stage.injectTouch(TOUCH_ID, platform::TouchPhase::Began, from.x, from.y);
    return Step::Waiting;
  }
  const double ms = timeout(c, 4, 0);
  // The position follows the clock, not the number of frames, so a slow frame makes a longer step.
  // Dragging from y 400 to y 200 in 500 ms gives t = 0.5 and y = 300 after 250 ms. A time of 0
  // would divide by zero, so t is then 1 and the finger comes up on the next poll.
  const double t = ms > 0 ? elapsedMs() / ms : 1;
  if (t < 1) {
    stage.injectTouch(TOUCH_ID, platform::TouchPhase::Moved, static_cast<float>(from.x + (to.x - from.x) * t),
                      static_cast<float>(from.y + (to.y - from.y) * t));
    return Step::Waiting;
  }
  stage.injectTouch(TOUCH_ID, platform::TouchPhase::Ended, to.x, to.y);
  return Step::Done;
}

// The current states of the application machine, of the game machine while
// the game runs and of the race machine while a race runs, by class name;
// game states also answer to the name they log.
std::vector<std::string> ScriptRunner::currentStateNames() const {
  // Goes from the outer machine inwards and stops at the first one that is missing or not in the
  // state that owns the next. A machine is asked only while its owner is the current state.
  std::vector<std::string> names;
  ApplicationStateMachine* app = _root.applicationStateMachine();
  if (!app || !app->currentState()) return names;
  names.push_back(className(*app->currentState()));
  if (app->currentState() != &app->gameRunning()) return names;
  GameStateMachine* game = app->gameRunning().gameStateMachine();
  if (!game || !game->currentState()) return names;
  names.push_back(className(*game->currentState()));
  // The logged name is added only if it differs from the class name, so failure messages do not
  // list it twice.
  if (names.back() != game->currentName()) names.push_back(game->currentName());
  if (game->currentState() != &game->race()) return names;
  RaceStateMachine* race = game->race().raceStateMachine();
  if (race && race->currentState()) names.push_back(className(*race->currentState()));
  return names;
}

// Follows the same path as currentStateNames; null means that no race is running now.
RaceStateMachine* ScriptRunner::currentRace() const {
  ApplicationStateMachine* app = _root.applicationStateMachine();
  if (!app || app->currentState() != &app->gameRunning()) return nullptr;
  GameStateMachine* game = app->gameRunning().gameStateMachine();
  if (!game || game->currentState() != &game->race()) return nullptr;
  return game->race().raceStateMachine();
}

// Drives the race as a player does (RaceDriver on the arrow keys) until it
// reaches its finish; the keys are let go at the end, however it ends.
ScriptRunner::Step ScriptRunner::drive(const ScriptCommand& c) {
  // Phase 1 waits for a race to start and phase 2 means that one has been seen. A null race is
  // therefore normal in phase 1, until the timeout, but a failure in phase 2.
  if (_phase == 0) {
    _phase = 1;
    _driver = std::make_unique<RaceDriver>(RaceDriver::arrowKeys(_loop.stage()));
  }
  RaceStateMachine* race = currentRace();
  // Each way out passes through here, or the arrow keys would stay pressed after the command.
  const auto end = [this](Step step) {
    _driver->release();
    _driver.reset();
    return step;
  };
  // Tested before the timeout, so a finish seen on the very poll that passes the limit still
  // counts.
  if (race && (race->currentState() == race->finish() || race->currentState() == race->results())) {
    Logger::Log("script: the race reached its finish after " + std::to_string(static_cast<long>(elapsedMs())) + " ms");
    return end(Step::Done);
  }
  if (!race && _phase == 2) return end(fail("the race ended without reaching its finish"));
  if (race) _phase = 2;
  const double limit = timeout(c, 0, 0);
  if (elapsedMs() >= limit) {
    return end(fail("the race did not reach its finish within " + std::to_string(static_cast<long>(limit)) +
                    " ms (current: " + joined(currentStateNames()) + ")"));
  }
  _driver->drive(race);
  return Step::Waiting;
}

// Looks before it checks the time, so a timeout of 0 still gives one look.
ScriptRunner::Step ScriptRunner::state(const ScriptCommand& c) {
  const std::vector<std::string> names = currentStateNames();
  for (const auto& n : names)
    if (n == c.args[0]) return Step::Done;
  const double limit = timeout(c, 1, DEFAULT_TIMEOUT_MS);
  if (elapsedMs() < limit) return Step::Waiting;
  return fail("not in the state " + c.args[0] + " after " + std::to_string(static_cast<long>(limit)) +
              " ms (current: " + joined(names) + ")");
}

// Takes the oldest match and leaves the rest in order: with a, b, a queued, "event b" leaves a, a
// for two later lines. The erase invalidates the iterator, so the loop must end there.
ScriptRunner::Step ScriptRunner::event(const ScriptCommand& c) {
  for (auto it = _events.begin(); it != _events.end(); ++it) {
    if (*it == c.args[0]) {
      _events.erase(it);  // taken: a second wait needs a second event
      return Step::Done;
    }
  }
  const double limit = timeout(c, 1, DEFAULT_TIMEOUT_MS);
  if (elapsedMs() < limit) return Step::Waiting;
  return fail("no event \"" + c.args[0] + "\" within " + std::to_string(static_cast<long>(limit)) + " ms");
}

ScriptRunner::Step ScriptRunner::screenshot(const ScriptCommand& c) {
  if (_loop.headless()) return fail("no screenshot without a window (headless)");
  if (!_loop.saveScreenshot(c.args[0])) return fail("cannot write the screenshot " + c.args[0]);
  Logger::Log("script: screenshot " + c.args[0]);
  return Step::Done;
}

// Every text on the stage checked as a player reads it; each problem is a
// line of the log, and the script goes on so that one play reports them all.
ScriptRunner::Step ScriptRunner::checkTexts(const ScriptCommand& c) {
  const std::string label = c.args.empty() ? "screen" : c.args[0];
  LocaProvider* loca = LocaProvider::Instance();
  // A text counts as a key only if its translation differs from it; an entry that reads the same
  // as its key is shown correctly. Without a provider no text counts as a key.
  const TextLayoutCheck::Result result = TextLayoutCheck::run(_loop.stage(), [loca](const std::string& text) {
    return loca && loca->hasLocaKey(text) && loca->getLocaWithArgs(text) != text;
  });
  for (const std::string& p : result.problems) Logger::LogError("text check: " + label + ": " + p);
  Logger::Log("script: text check " + label + " (" + (loca ? loca->language() : std::string("?")) +
              "): " + std::to_string(result.texts) + " texts, " + std::to_string(result.problems.size()) + " problems");
  return Step::Done;
}
