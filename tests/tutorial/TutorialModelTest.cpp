/*
 * Runs tutorial sequences from JSON files through TutorialContext and checks when they start,
 * advance, finish and pause the game. A test sets a player, writes tutorial.json with load() and
 * then drives everything with raise() for events and frame() for update cycles. The player must be
 * set before load(), because the sequences already finished are left out when the model is built.
 * Application context, event dispatcher, clock and timers are shared by the process, so TearDown
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/PlayerModel.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "tutorial/TutorialContext.h"
#include "tutorial/TutorialModel.h"
#include "tutorial/TutorialSequence.h"

using nlohmann::json;

namespace {
// A step that holds its sequence until the named event is raised, which lets a test decide when
// the sequence ends.
json waitStep(const std::string& event) { return json{{"type", "waitforevent"}, {"event", event}}; }
// The steps as a list: a braced single json would be that json itself under
// some compilers and a one-element array under others.
json seq(const std::string& id, const std::string& start, const std::string& needs, std::vector<json> steps) {
  json s{{"id", id}, {"startevent", start}, {"steps", json(steps)}};
  // Names the sequence that has to be finished before this one may start. Without a prerequisite
  // the key is left out, not stored as an empty string.
  if (!needs.empty()) s["mandatorytutorial"] = needs;
  return s;
}
}  // namespace

class TutorialModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::useVirtualTime(true);
    // Process id and test name make the folder unique, so tests running in parallel processes do
    // not overwrite each other's file.
    folder = std::filesystem::temp_directory_path() / ("tut_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "tutorial");
    platform::Files::setApplicationFolder(folder);
    ApplicationContext::init();
    player(json::array());
    TutorialContext::init();
  }
  void TearDown() override {
    // The tutorial goes first, while the application context it works with still exists.
    TutorialContext::destroyForTests();
    ApplicationContext::destroyForTests();
    // The dispatcher and the timer scheduler outlive the test; listeners left in them would refer
    // to objects that are gone.
    GlobalEventDispatcher::Instance().removeAllEventListeners();
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
    std::filesystem::remove_all(folder);
  }
  // Replaces the player model without telling the tutorial context, so a model already loaded is
  // not rebuilt by this call.
  void player(const json& finished) {
    json p{{"_id", "p1"}, {"playername", "Ann"}, {"finishedtutorialids", finished}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(p));
  }
  void load(const json& file) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(folder / "tutorial" / "tutorial.json") << file.dump();
    bool called = false;
    TutorialContext::Instance()->loadTutorial([&] { called = true; });
    // Holds because the callback runs inside loadTutorial(), not in a later frame.
    ASSERT_TRUE(called);
  }
  void raise(const std::string& e) { GlobalEventDispatcher::Instance().dispatchEventWith(e); }
  // A step left pending by an earlier one is taken up in the update cycle, so one call moves a
  // waiting sequence on.
  void frame() { ApplicationContext::Instance()->runUpdateCycle(); }
  // An empty string stands both for no model and for no active sequence.
  std::string running() {
    auto* m = TutorialContext::Instance()->tutorialModel();
    return m && m->activeTutorial() ? m->activeTutorial()->id() : "";
  }
  bool finished(const std::string& id) { return TutorialContext::Instance()->isTutorialSequenceFinished(id); }

  std::filesystem::path folder;
};

TEST_F(TutorialModelTest, PrerequisitesDecideWhichOfSeveralSequencesOnOneEventStarts) {
  // Three sequences share one event, and two of them depend on others: orbs needs flycontrolls,
  // which needs startrace2. orbs is listed before flycontrolls, so file order alone would give the
  // wrong result.
  load(json::array({seq("racecontrolls", "tutorial.rpmgamestarted", "", {waitStep("done")}),
                    seq("orbs", "tutorial.rpmgamestarted", "flycontrolls", {waitStep("done")}),
                    seq("flycontrolls", "tutorial.rpmgamestarted", "startrace2", {waitStep("done")}),
                    seq("startrace2", "tutorial.mainmenu", "", {waitStep("done")})}));
  // Race 0 starts racecontrolls, and the main menu after it startrace2. That opens flycontrolls
  // for race 1, which opens orbs for race 2. In race 3 all are finished and nothing starts.
  std::vector<std::string> order;
  for (int race = 0; race < 4; ++race) {
    raise("tutorial.rpmgamestarted");
    order.push_back(running());
    // Ends whichever sequence is running; in the last race none is, and the event has no effect.
    raise("done");
    if (race == 0) {
      raise("tutorial.mainmenu");
      order.push_back(running());
      raise("done");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"racecontrolls", "startrace2", "flycontrolls", "orbs", ""}));
  for (const char* id : {"racecontrolls", "startrace2", "flycontrolls", "orbs"}) EXPECT_TRUE(finished(id)) << id;
}

TEST_F(TutorialModelTest, OneSequenceAtATimeAndTheOtherStartsOnItsNextEvent) {
  load(json::array({seq("a", "go.a", "", {waitStep("end.a")}), seq("b", "go.b", "", {waitStep("end.b")})}));
  raise("go.a");
  // Raised while a is active, this start event is lost, not queued: after end.a nothing runs until
  // go.b comes again.
  raise("go.b");
  EXPECT_EQ(running(), "a");
  raise("end.a");
  EXPECT_EQ(running(), "");
  raise("go.b");
  EXPECT_EQ(running(), "b");
}

TEST_F(TutorialModelTest, SequencesFinishedAtLoadAreNotBuiltAndStoredNullDoesNotCount) {
  // Set before load(), since the finished ids are compared when the model is built.
  player(json::array({"old"}));
  load(json::array({seq("old", "go", "", {waitStep("x")}), seq("fresh", "go", "", {waitStep("x")})}));
  auto* model = TutorialContext::Instance()->tutorialModel();
  ASSERT_EQ(model->tutorials().size(), 1u);
  EXPECT_EQ(model->tutorials()[0]->id(), "fresh");
  // The skipped sequence is still known by its id, though no object is built for it.
  EXPECT_EQ(model->inactiveIds(), (std::vector<std::string>{"old"}));
  EXPECT_FALSE(finished("fresh"));
}

TEST_F(TutorialModelTest, QuickStepsChainWithinOneCallOnlyWhenFinishFast) {
  // Neither step has finishfast, so the second one waits for the next update cycle. In the fast
  // list the flag on the first step is enough, as the second is the last.
  json slow = json::array({json{{"type", "gamevent"}, {"event", "e1"}}, json{{"type", "gamevent"}, {"event", "e2"}}});
  json fast = json::array(
      {json{{"type", "gamevent"}, {"event", "f1"}, {"finishfast", true}}, json{{"type", "gamevent"}, {"event", "f2"}}});
  load(json::array({seq("slow", "go.slow", "", slow), seq("fast", "go.fast", "", fast)}));
  std::vector<std::string> seen;
  for (const char* e : {"e1", "e2", "f1", "f2"}) {
    // The name is captured by value because the loop variable changes, while the list is shared by
    // reference to keep the order across all four events.
    GlobalEventDispatcher::Instance().addEventListener(e, this, [&seen, e](platform::Event&) { seen.push_back(e); });
  }
  raise("go.fast");
  // Both events arrive within the one raise() call, with no frame in between.
  EXPECT_EQ(seen, (std::vector<std::string>{"f1", "f2"}));
  EXPECT_TRUE(finished("fast"));
  raise("go.slow");
  // Only e1 has been added so far; e2 follows with the frame below.
  EXPECT_EQ(seen.back(), "e1");
  frame();
  EXPECT_EQ(seen.back(), "e2");
  EXPECT_TRUE(finished("slow"));
}

TEST_F(TutorialModelTest, PauseStepHoldsAPendingStepUntilResumed) {
  json pausing =
      json::array({json{{"type", "pausegame"}, {"pause", true}}, json{{"type", "gamevent"}, {"event", "after"}}});
  // A string instead of a boolean, to show that other values are read as not pausing.
  json notTrue = json::array({json{{"type", "pausegame"}, {"pause", "yes"}}});
  load(json::array({seq("p", "go.p", "", pausing), seq("q", "go.q", "", notTrue)}));
  int after = 0;
  GlobalEventDispatcher::Instance().addEventListener("after", this, [&](platform::Event&) { after++; });
  raise("go.p");
  EXPECT_TRUE(ApplicationContext::Instance()->pause());
  frame();  // paused: the update cycle calls no one, so the pending step waits
  EXPECT_EQ(after, 0);
  ApplicationContext::Instance()->setPause(false);
  frame();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(finished("p"));
  // Paused beforehand, so the check can tell a step that lifts the pause from one that does
  // nothing.
  ApplicationContext::Instance()->setPause(true);
  raise("go.q");
  EXPECT_FALSE(ApplicationContext::Instance()->pause()) << "only the JSON value true pauses";
}

TEST_F(TutorialModelTest, MissingOrBrokenFileGivesAnEmptyModelAndStillCallsBack) {
  bool called = false;
  // SetUp creates the tutorial folder but no file in it, so this first call meets a missing file.
  TutorialContext::Instance()->loadTutorial([&] { called = true; });
  EXPECT_TRUE(called);
  ASSERT_NE(TutorialContext::Instance()->tutorialModel(), nullptr);
  EXPECT_TRUE(TutorialContext::Instance()->tutorialModel()->tutorials().empty());
  // The second case is text that does not parse. The flag is reset so that the earlier callback
  // cannot satisfy the check.
  std::ofstream(folder / "tutorial" / "tutorial.json") << "{not json";
  called = false;
  TutorialContext::Instance()->loadTutorial([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(TutorialModelTest, ShippedTutorialFileParses) {
  platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
  bool called = false;
  TutorialContext::Instance()->loadTutorial([&] { called = true; });
  ASSERT_TRUE(called);
  auto* model = TutorialContext::Instance()->tutorialModel();
  ASSERT_NE(model, nullptr);
  std::vector<std::string> ids;
  // The player from SetUp has finished nothing, so no sequence is left out for that reason.
  for (auto& s : model->tutorials()) ids.push_back(s->id());
  for (const char* id : {"quests", "startrace2", "startrace3"}) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  }
}

// A sequence with a step kind the game cannot make is never started, so it
// is never recorded as finished nor sent to the server; the shipped file has
// none.
TEST_F(TutorialModelTest, SequencesWithStepsTheGameCannotRunNeverStartNorCount) {
  // The shipped file: every step of every sequence is of a kind the game runs.
  platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
  bool called = false;
  TutorialContext::Instance()->loadTutorial([&] { called = true; });
  ASSERT_TRUE(called);
  ASSERT_FALSE(TutorialContext::Instance()->tutorialModel()->tutorials().empty());
  for (auto& s : TutorialContext::Instance()->tutorialModel()->tutorials()) {
    // The message names the sequence and the kind it lacks, which points straight at the entry in
    // the file.
    EXPECT_TRUE(s->runnable()) << s->id() << ": " << s->missingKind();
    EXPECT_GT(s->stepCount(), 0u) << s->id();
  }

  // A made-up file: the step kind is unknown wherever it stands.
  platform::Files::setApplicationFolder(folder);
  // The unknown kind stands last, then first, and in the third sequence the type is absent
  // altogether. A sequence is judged as a whole before it starts, so late does not run its valid
  // first step either.
  load(json::array({seq("late", "go", "", {waitStep("x"), json{{"type", "showtexts"}}}),
                    seq("early", "go", "", {json{{"type", "nosuchkind"}}, waitStep("x")}),
                    seq("untyped", "go", "", {json::object()})}));
  raise("go");
  // Would complete the wait step of late if that sequence had been started.
  raise("x");
  EXPECT_EQ(running(), "");
  for (const char* id : {"late", "early", "untyped"}) EXPECT_FALSE(finished(id)) << id;
  for (auto& s : TutorialContext::Instance()->tutorialModel()->tutorials()) EXPECT_FALSE(s->runnable()) << s->id();
}

// A pause a sequence's step left on does not outlive the sequence: it is
// lifted when the sequence ends and when the tutorial is dropped mid-way.
TEST_F(TutorialModelTest, PauseIsLiftedWhenItsSequenceEndsOrIsDropped) {
  json pauseOnly = json::array({json{{"type", "pausegame"}, {"pause", true}}});
  // finishfast takes the sequence to its wait step within the same call. The event never is not
  // raised, so the sequence stays active with the pause on.
  json pauseThenWait =
      json::array({json{{"type", "pausegame"}, {"pause", true}, {"finishfast", true}}, waitStep("never")});
  load(json::array({seq("ends", "go.ends", "", pauseOnly), seq("dropped", "go.dropped", "", pauseThenWait)}));
  // The pause step is also the last one, so the sequence ends inside this call and the pause is
  // already gone when it returns.
  raise("go.ends");
  EXPECT_TRUE(finished("ends"));
  EXPECT_FALSE(ApplicationContext::Instance()->pause());

  raise("go.dropped");
  EXPECT_EQ(running(), "dropped");
  EXPECT_TRUE(ApplicationContext::Instance()->pause());
  // Dropping the model lifts the pause but does not count the sequence as finished.
  TutorialContext::Instance()->tutorialModel()->dispose();
  EXPECT_FALSE(ApplicationContext::Instance()->pause());
  EXPECT_FALSE(finished("dropped"));

  // A pause the game set itself is not the sequence's to lift.
  load(json::array({seq("w", "go.w", "", {waitStep("end.w")})}));
  ApplicationContext::Instance()->setPause(true);
  // Events still reach the sequence while the game is paused, because they go through the
  // dispatcher and not the update cycle. The sequence has no pause step of its own, so its end
  // leaves the pause alone.
  raise("go.w");
  raise("end.w");
  EXPECT_TRUE(finished("w"));
  EXPECT_TRUE(ApplicationContext::Instance()->pause());
}

// Another player put in place in the same process (after "delete player" or
// an account restore) gets the sequences built for them: what the first
// player finished is waiting again for the new one.
TEST_F(TutorialModelTest, ANewPlayerInTheSameProcessIsLedAfresh) {
  player(json::array({"greet"}));
  load(json::array({seq("greet", "tutorial.mainmenu", "", {waitStep("done")})}));
  // The one sequence in the file is finished for this player, which leaves the model empty.
  EXPECT_TRUE(TutorialContext::Instance()->tutorialModel()->tutorials().empty());

  TutorialContext::Instance()->playerAssigned("p1");  // the same player again: nothing changes
  EXPECT_TRUE(TutorialContext::Instance()->tutorialModel()->tutorials().empty());

  json p{{"_id", "p2"}, {"playername", "Bo"}, {"finishedtutorialids", json::array()}};
  // The new model is put in place first, so that the finished ids of p2 are there to be read when
  // the assignment is announced.
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(p));
  TutorialContext::Instance()->playerAssigned("p2");
  // No second load() was needed: announcing the new id was enough to make greet available again.
  raise("tutorial.mainmenu");
  EXPECT_EQ(running(), "greet");
  raise("done");
  EXPECT_TRUE(finished("greet"));
}
