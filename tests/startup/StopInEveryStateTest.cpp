// The game stopped in every state a player can stop it in, by SIGTERM (the
// system asking it to end) and by --frames running out, ends with its
// normal exit status, a take-down without an error line and, in a sanitizer
// build, without a sanitizer report. Each case brings the game into its
// state by a play script on the frame clock (or holds it there: a server
// that does not answer, a store that cannot be written, a sound file still
// being read) and checks from the log that the stop came in that state.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/GameLaunch.h"
#include "support/ScriptFixture.h"
#include "support/StandInServer.h"

namespace fs = std::filesystem;

namespace {

// How the game is stopped: SIGTERM, --frames running out, or (where the
// back key asks it) the quit question's OK.
enum class Stop { Signal, Frames, QuitQuestion };

// What stands behind the game's server address.
enum class Server {
  Up,      // the local server
  Down,    // nothing listens
  Held,    // requests of the case's path get no answer until the test ends
  Failing  // requests of the case's path are answered 503
};

// One state to stop in.
struct Case {
  const char* name;
  std::string script;             // brings the game into the state; at its end the game goes on
  const char* state;              // the last state line the log holds before the stop
  long frames;                    // the --frames run's frames: past the state's start, within it
  const char* framesStates = "";  // for a state a busy machine may not reach in time: the
                                  // states (a|b) the frames run may stop in besides
  Server server = Server::Up;     // what the game's server address reaches
  const char* path = "";          // the request path Held or Failing applies to
  const char* ready = "";         // a log line the signal waits for besides the script's end
  std::function<void(const fs::path& storage)> prepare = {};  // the storage folder before the start
  bool tutorial = false;
  bool window = false;           // a GL window (under the suite's virtual display)
  bool slowSound = false;        // the signal run: a sound file read from a pipe the test fills once signalled
  bool exitWhenRunning = false;  // --exit-when-running: the command line
  bool quitQuestion = false;     // a third run: the back key, then the quit question's OK
};

// The lines that tell a state's start: the application machine's, the game
// machine's and the race machine's.
const char* const kStateLines[] = {"ApplicationStateMachine: ", "GameStateMachine: ", "race: state "};

// The last state line of text before `end`, without its prefix.
std::string lastStateBefore(const std::string& log, std::size_t end) {
  std::size_t best = std::string::npos;
  std::string state;
  for (const char* prefix : kStateLines) {
    const std::size_t at = log.rfind(prefix, end);
    if (at == std::string::npos || (best != std::string::npos && at < best)) continue;
    best = at;
    const std::size_t from = at + std::string(prefix).size();
    state = log.substr(from, log.find('\n', from) - from);
  }
  return state;
}

// What a sanitizer writes when it finds something.
const char* const kSanitizerReports[] = {"AddressSanitizer", "LeakSanitizer", "runtime error:", "ThreadSanitizer"};

// Script lines: the main menu reached; the back key and the quit question's OK.
constexpr const char* kMainMenu = "state MainState 60000\n";
constexpr const char* kQuitQuestion = "hold 16777238 100\ntap closeapp.ok 3000\n";

// A request of one path held without an answer until release().
class Holder {
 public:
  std::optional<StandInServer::Reply> hold() {
    std::unique_lock<std::mutex> lock(_m);
    ++_held;
    _cv.wait(lock, [this] { return _released; });
    return StandInServer::Reply{503, ""};
  }
  void release() {
    std::lock_guard<std::mutex> lock(_m);
    _released = true;
    _cv.notify_all();
  }
  int held() {
    std::lock_guard<std::mutex> lock(_m);
    return _held;
  }

 private:
  std::mutex _m;
  std::condition_variable _cv;
  bool _released = false;
  int _held = 0;
};

// The built assets with one sound file replaced by a pipe: reading it blocks
// the game (a slow disk) until the test writes the real file into it.
class SlowSoundAssets {
 public:
  static constexpr const char* SLOW_FILE = "good.mp3";  // in the middle of the sounds' loading order

  explicit SlowSoundAssets(const fs::path& folder) : _folder(folder) {
    const fs::path real = testsupport::assetFolder();
    fs::create_directories(folder / "sfx");
    for (const auto& e : fs::directory_iterator(real)) {
      if (e.path().filename() != "sfx") fs::create_symlink(e.path(), folder / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(real / "sfx")) {
      if (e.path().filename() != SLOW_FILE) fs::create_symlink(e.path(), folder / "sfx" / e.path().filename());
    }
    _bytes = readFile(real / "sfx" / SLOW_FILE);
    _ok = ::mkfifo((folder / "sfx" / SLOW_FILE).c_str(), 0600) == 0;
  }
  ~SlowSoundAssets() {
    release();
    if (_writer.joinable()) _writer.join();
  }
  bool ok() const { return _ok; }
  const fs::path& folder() const { return _folder; }

  // Opens the pipe's writing end on a thread of its own: the open returns
  // once the game opened the file, which is then blocked reading it.
  void startWaiting() {
    _writer = std::thread([this] {
      const int fd = ::open((_folder / "sfx" / SLOW_FILE).c_str(), O_WRONLY);
      _reading = true;
      std::unique_lock<std::mutex> lock(_m);
      _cv.wait(lock, [this] { return _released; });
      if (fd < 0) return;
      // A game that gave up on the file closed its end: the write fails
      // (SIGPIPE is ignored by the test), which is fine.
      [[maybe_unused]] const ssize_t written = ::write(fd, _bytes.data(), _bytes.size());
      ::close(fd);
    });
  }
  bool gameIsReading() const { return _reading; }
  // The file's bytes go in; the game's frame goes on.
  void release() {
    {
      std::lock_guard<std::mutex> lock(_m);
      if (_released) return;
      _released = true;
    }
    _cv.notify_all();
    // A writer still waiting for the game to open the file is let go by
    // opening the reading end once.
    const int fd = ::open((_folder / "sfx" / SLOW_FILE).c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
      if (_writer.joinable()) _writer.join();
      ::close(fd);
    }
  }

 private:
  fs::path _folder;
  std::string _bytes;
  bool _ok = false;
  std::atomic<bool> _reading{false};
  std::mutex _m;
  std::condition_variable _cv;
  bool _released = false;
  std::thread _writer;
};

class StopInEveryState : public ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    ::signal(SIGPIPE, SIG_IGN);  // the slow sound's pipe may be closed by a game that stopped
    startServer();
  }

  // One game run of a case, stopped one way.
  struct Run {
    const Case* c = nullptr;
    Stop stop = Stop::Signal;
    std::string name;
    std::unique_ptr<Holder> holder;
    std::unique_ptr<StandInServer> wire;
    std::unique_ptr<SlowSoundAssets> slow;
    std::unique_ptr<ChildProcess> game;
    bool signalled = false;
    bool done = false;
    int rc = -1;
    std::string log;
  };

  std::unique_ptr<Run> launchRun(const Case& c, Stop stop) {
    auto run = std::make_unique<Run>();
    run->c = &c;
    run->stop = stop;
    run->name = std::string(stop == Stop::Signal   ? "sigterm_"
                            : stop == Stop::Frames ? "frames_"
                                                   : "quit_") +
                std::to_string(&c - cases.data());
    const fs::path storage = root / (run->name + ".client");
    fs::create_directories(storage);
    if (c.prepare) c.prepare(storage);
    int serverPort = port;
    if (c.server == Server::Down) serverPort = testsupport::freePort();
    if (c.server == Server::Held || c.server == Server::Failing) {
      run->holder = std::make_unique<Holder>();
      const std::string path = c.path;
      const bool held = c.server == Server::Held;
      Holder* holder = run->holder.get();
      run->wire = std::make_unique<StandInServer>(
          port, [path, held, holder](const std::string& p, int) -> std::optional<StandInServer::Reply> {
            if (p.size() < path.size() || p.compare(p.size() - path.size(), path.size(), path) != 0)
              return std::nullopt;
            if (held) return holder->hold();
            return StandInServer::Reply{503, ""};
          });
      serverPort = run->wire->port();
    }
    const std::string scriptFile = (root / (run->name + ".txt")).string();
    std::ofstream(scriptFile) << c.script << (stop == Stop::QuitQuestion ? kQuitQuestion : "");
    testsupport::GameLaunch launch;
    launch.storage = storage.string();
    launch.serverPort = serverPort;
    launch.script = scriptFile;
    launch.headless = !c.window;
    launch.tutorial = c.tutorial;
    if (c.slowSound && stop == Stop::Signal) {
      run->slow = std::make_unique<SlowSoundAssets>(root / (run->name + ".assets"));
      EXPECT_TRUE(run->slow->ok()) << "no pipe for the slow sound";
      launch.extra = {"--assets", run->slow->folder().string()};
    }
    if (stop == Stop::Frames) {
      launch.extra.push_back("--frames");
      launch.extra.push_back(std::to_string(c.frames));
    }
    if (c.exitWhenRunning) launch.extra.push_back("--exit-when-running");
    if (run->slow) run->slow->startWaiting();
    run->game = std::make_unique<ChildProcess>(launch.args(), (root / (run->name + ".log")).string());
    return run;
  }

  // Whether a signal run's game is in its state now: its script reached its
  // end and the case's own line (if any) is there, or the game is held
  // reading the slow sound file.
  static bool inState(Run& run) {
    if (run.slow) return run.slow->gameIsReading();
    const std::string log = run.game->output();
    if (log.find("script: end of ") == std::string::npos) return false;
    if (*run.c->ready && log.find(run.c->ready) == std::string::npos) return false;
    return !run.holder || run.c->server != Server::Held || run.holder->held() > 0;
  }

  // Runs the cases, a few games at a time, each stopped both ways, and
  // checks every run.
  void playAndCheck() {
    std::vector<std::pair<const Case*, Stop>> todo;
    for (const Case& c : cases) {
      if (c.window && !std::getenv("DISPLAY")) continue;  // the suite runs under a virtual display
      todo.emplace_back(&c, Stop::Signal);
      todo.emplace_back(&c, Stop::Frames);
      if (c.quitQuestion) todo.emplace_back(&c, Stop::QuitQuestion);
    }
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < todo.size(); first += kAtOnce) {
      std::vector<std::unique_ptr<Run>> runs;
      for (std::size_t i = first; i < std::min(todo.size(), first + kAtOnce); ++i)
        runs.push_back(launchRun(*todo[i].first, todo[i].second));
      // The wall clock only guards against a game that hangs: every wait of
      // a game itself is on its frame clock.
      const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(5);
      for (bool pending = true; pending && std::chrono::steady_clock::now() < guard;) {
        pending = false;
        for (auto& run : runs) {
          if (run->done) continue;
          if (run->stop == Stop::Signal && !run->signalled && inState(*run)) {
            run->game->signal(SIGTERM);
            run->signalled = true;
            if (run->slow) run->slow->release();
          }
          if (const std::optional<int> rc = run->game->exitCode()) {
            run->rc = *rc;
            run->done = true;
          } else {
            pending = true;
          }
        }
        if (pending) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      for (auto& run : runs) {
        if (!run->done) run->rc = run->game->wait(std::chrono::seconds(1));
        run->log = run->game->output();
        if (run->holder) run->holder->release();
        if (run->slow) run->slow->release();
        run->wire.reset();
        const int failedBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        check(*run);
        // A failed run's log is kept beside the build's assets for a look by hand.
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failedBefore) {
          std::ofstream(fs::path(testsupport::assetFolder()).parent_path() /
                        ("stopinstate_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "_" + run->name + ".log"))
              << run->log;
        }
      }
    }
  }

  static void check(const Run& run) {
    const Case& c = *run.c;
    const bool signal = run.stop == Stop::Signal;
    const bool quit = run.stop == Stop::QuitQuestion;
    SCOPED_TRACE(std::string(c.name) +
                 (signal ? ", SIGTERM"
                  : quit ? ", the quit question"
                         : ", --frames") +
                 " (" + run.name + ".log)");
    const std::string& log = run.log;
    const int expected = signal ? 128 + SIGTERM : (c.exitWhenRunning ? 1 : 0);
    EXPECT_EQ(run.rc, expected) << log;
    for (const char* report : kSanitizerReports)
      EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
    const std::string stopLine = signal ? "loop: SIGTERM received, stopping"
                                 : quit ? "script: tapping \"closeapp.ok\""
                                        : " frames played (--frames), stopping";
    const std::size_t stop = log.find(stopLine);
    ASSERT_NE(stop, std::string::npos) << "no stop: " << stopLine << "\n" << log;
    // The game was in the case's state when it stopped.
    // (The quit question's OK is the script's last line.)
    if (signal || (!quit && !*c.framesStates)) {
      const std::size_t end = log.find("script: end of ");
      ASSERT_NE(end, std::string::npos) << "the script never reached the state\n" << log;
      EXPECT_LT(end, stop) << "the frames ran out before the state was reached: raise the case's frames\n" << log;
    }
    const std::string at = lastStateBefore(log, stop);
    const std::string alternatives = signal ? "" : std::string("|") + c.framesStates + "|";
    if (alternatives.find("|" + at + "|") == std::string::npos) {
      EXPECT_EQ(at, c.state) << log;
    }
    if (signal) {
      EXPECT_NE(log.find("kestrun: stopped by SIGTERM"), std::string::npos) << log;
    }
    // The take-down says nothing is wrong.
    std::size_t line = log.find('\n', stop);
    while (line != std::string::npos && line + 1 < log.size()) {
      const std::size_t next = log.find('\n', line + 1);
      const std::string text = log.substr(line + 1, next == std::string::npos ? std::string::npos : next - line - 1);
      const bool expectedError = text.find("kestrun: stopped before the running game was reached") != std::string::npos;
      EXPECT_TRUE(text.rfind("[E]", 0) != 0 || expectedError) << "an error in the take-down: " << text << "\n" << log;
      line = next;
    }
  }

  std::vector<Case> cases;
};

// A record the game cannot write: the folder it belongs in is a file, or
// its own place is taken by a folder.
void secureIsAFile(const fs::path& storage) { std::ofstream(storage / "secure") << "not a folder"; }
void recordIsAFolder(const fs::path& storage) { fs::create_directories(storage / "secure" / "playercreds.rec" / "x"); }

}  // namespace

// From the asset loading to the server's data: each start-up state that lasts
// across frames, with what it waits for left pending.
TEST_F(StopInEveryState, StartUp) {
  const char* const login = "state LoginState 60000\n";
  cases = {
      // A sound file that reads slowly holds the signal run in the asset
      // loading; the frames run stops in it unless the local store took more
      // than its frames to open.
      {.name = "asset loading, a sound file still being read",
       .script = "state LoadResourcesState 60000\n",
       .state = "LoadResourcesState",
       .frames = 20,
       .framesStates = "AppInitState|StartGameServicesState",
       .slowSound = true},
      {.name = "log-in with the server down, a ping retry pending",
       .script = login,
       .state = "LoginState",
       .frames = 600,
       .server = Server::Down,
       .ready = "next ping in 2000 ms"},
      {.name = "log-in, the server failing it, a log-in retry pending",
       .script = login,
       .state = "LoginState",
       .frames = 900,
       .server = Server::Failing,
       .path = "/auth/login",
       .ready = "next try in 2000 ms"},
      // The command line.
      {.name = "registration waiting for a store it can write (secure is a file), --exit-when-running",
       .script = login,
       .state = "LoginState",
       .frames = 300,
       .ready = "next try in 2000 ms",
       .prepare = secureIsAFile,
       .exitWhenRunning = true},
      {.name = "registration waiting for a store it can write (the record's place is a folder)",
       .script = login,
       .state = "LoginState",
       .frames = 400,
       .ready = "next try in 2000 ms",
       .prepare = recordIsAFolder},
      {.name = "server data, a request in flight",
       .script = "state ServerDataState 60000\n",
       .state = "ServerDataState",
       .frames = 600,
       .server = Server::Held,
       .path = "/getrules"},
      {.name = "a new player's first main menu, with the tutorial",
       .script = kMainMenu,
       .state = "MainState",
       .frames = 1200,
       .tutorial = true},
  };
  playAndCheck();
}

// Each game screen, drawer and popup of the main menu's reach, with the
// chat's polling and the replays behind the menus running.
TEST_F(StopInEveryState, GameScreens) {
  const std::string main = std::string(kMainMenu) + "wait 1500\n";
  const std::string friends = main + "tap show_friends 5000\nwait 500\ntap friends.search 5000\nwait 800\n";
  const std::string preview = main + "tap startrace 5000\nstate RacePreviewState 15000\n";
  const std::string settings = main + "tap settings 5000\nstate SettingsState 5000\n";
  cases = {
      {.name = "the main menu", .script = main, .state = "MainState", .frames = 3600, .quitQuestion = true},
      {.name = "the main menu in a window", .script = main, .state = "MainState", .frames = 3600, .window = true},
      {.name = "the quit question open",
       .script = main + "hold 16777238 100\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "the name popup open",
       .script = main + "tapat 408 32\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "settings", .script = settings, .state = "SettingsState", .frames = 3600},
      {.name = "the server-error screen (delete player)",
       .script = settings + "drag 480 560 480 120 300\nwait 600\ndrag 480 560 480 120 300\nwait 1200\n"
                            "tap deleteplayer 5000\nstate AppErrorState 10000\nwait 800\n",
       .state = "AppErrorState",
       .frames = 3600},
      {.name = "the garage of the side panel",
       .script = main + "tap raceless_garage 5000\nstate GarageWithoutRaceState 5000\n",
       .state = "GarageWithoutRaceState",
       .frames = 3600},
      {.name = "the shop", .script = main + "tap shop 5000\nwait 800\n", .state = "MainState", .frames = 3600},
      {.name = "the race preview", .script = preview, .state = "RacePreviewState", .frames = 3600},
      {.name = "the garage before a race",
       .script = preview + "tap selectcar 10000\nstate GarageState 10000\n",
       .state = "GarageState",
       .frames = 3600},
      {.name = "the chat drawer",
       .script = main + "tap show_chat 5000\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "the chat's text popup open",
       .script = main + "tap show_chat 5000\nwait 800\ntap chat.write 5000\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "the leaderboard drawer",
       .script = main + "tap show_leaderboard 5000\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "the quest drawer",
       .script = main + "tap show_quest 5000\nwait 800\n",
       .state = "MainState",
       .frames = 3600},
      {.name = "the friends drawer's search popup open", .script = friends, .state = "MainState", .frames = 3600},
      {.name = "another player's page",
       .script = friends + "type Rusty\ntap input.ok 3000\ntap playerlist.0 8000\nstate PlayerInfoState 10000\n",
       .state = "PlayerInfoState",
       .frames = 3600},
  };
  playAndCheck();
}

// A race from its start lights to its results, with its popups.
TEST_F(StopInEveryState, Race) {
  const std::string race = ScriptFixture::INTO_THE_RACE_FROM_MAIN_MENU;
  const std::string backKey = "key 16777238 down\nkey 16777238 up\n";
  const std::string lightsOut = race + "wait 6000\n";
  const std::string finished = race + "drive 180000\n";
  cases = {
      {.name = "the start lights paused",
       .script = race + backKey + "state RPMPauseState 3000\nwait 800\n",
       .state = "RPMPause",
       .frames = 4800},
      {.name = "a race, the car at rest", .script = lightsOut, .state = "Race", .frames = 4800},
      {.name = "a race paused",
       .script = lightsOut + backKey + "state PauseState 3000\nwait 800\n",
       .state = "Pause",
       .frames = 4800},
      {.name = "the bonus video question after the finish",
       .script = finished + "wait 1500\n",
       .state = "Finish",
       .frames = 14400},
      {.name = "the results",
       .script = finished + "tap watchad.close 30000\nstate ResultsState 10000\nwait 800\n",
       .state = "Results",
       .frames = 14400},
  };
  playAndCheck();
}

// The own track from level 3 on: its view, the editor and its popups.
TEST_F(StopInEveryState, OwnTrack) {
  const std::string ownTrack = std::string(kMainMenu) + "wait 1500\n" + ScriptFixture::CHEAT_FROM_MAIN_MENU +
                               "tap mytrack 10000\nstate EditTrackState 5000\nwait 1500\n";
  const std::string editor = ownTrack + "tap edittrack 5000\nwait 1500\n";
  cases = {
      {.name = "the own track", .script = ownTrack, .state = "ViewMyTrackState", .frames = 4800},
      {.name = "the track editor", .script = editor, .state = "EditTrackPartsState", .frames = 4800},
      {.name = "the editor's part list",
       .script = editor + "tap buynewtrackpart 5000\nwait 800\n",
       .state = "EditTrackPartsState",
       .frames = 4800},
      {.name = "the editor's extend popup",
       .script = editor + "tap upgradetrack 5000\nwait 800\n",
       .state = "EditTrackPartsState",
       .frames = 4800},
  };
  playAndCheck();
}

// Work the game waits for in its screens: a request in flight, a request
// the server failed (re-sent, then given up).
TEST_F(StopInEveryState, PendingWork) {
  const std::string main = std::string(kMainMenu) + "wait 1500\n";
  cases = {
      // The request's own time-out comes after 15 s of real time, which the
      // frames of a request in flight keep: the frames run stops before it.
      {.name = "the race ticket in flight",
       .script = main + "tap startrace 5000\nwait 500\n",
       .state = "LoadTicketState",
       .frames = 600,
       .server = Server::Held,
       .path = "/getticketdata"},
      {.name = "a request the server failed, its re-sends, then the server-error screen",
       .script = main + "tap show_leaderboard 5000\nstate AppErrorState 10000\n",
       .state = "AppErrorState",
       .frames = 3600,
       .server = Server::Failing,
       .path = "/leaderboard/get"},
  };
  playAndCheck();
}
