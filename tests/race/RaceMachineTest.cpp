/*
 * Plays whole races through the race state machine with scripted input, null views and a fake
 * server. A test builds a RaceRun, adjusts its pending data, calls start and steps frames until a
 * state is reached; popups, replies and switch requests are then played by hand. The environment's
 * callbacks write what happened into lists and counters that the tests read. The physics context,
 * dispatcher, mesh pools and track types are shared by the process, so runs have to follow one
 * another and not overlap.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "model/physics/resource/ResourceTrackBuilding.h"
#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/IRaceBus.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceClockView.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "controller/view/null/ScriptedRaceInput.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"
#include "model/FinishedRaceData.h"
#include "model/GameRules.h"
#include "model/InventoryItem.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "controller/ControllerCollection.h"
#include "controller/car/AccelerationController.h"
#include "core/utils/TrackData.h"
#include "model/RaceTrackGhostData.h"
#include "model/PlayerModel.h"
#include "model/StaticModelCatalogue.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/TrackSegmentDefinition.h"
#include "statemachines/race/RaceStateMachine.h"
#include "support/FakeRaceServer.h"
#include "support/FixtureData.h"
#include "controller/view/null/NullRaceCinema.h"
#include "trackprocessor/TrackBuildEnvironment.h"

namespace {
// The same step drives the cycle and the expected sums, which lets the tests compare times
// exactly.
constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

// One headless race on a generated track, driven frame by frame.
struct RaceRun {
  // The environment gets plain pointers to several of these members and its callbacks capture
  // this, so a RaceRun must stay in place for as long as its machine lives.
  SimpleUpdateCycle cycle;
  LocalRaceBus bus;
  StaticModelCatalogue catalogue;
  NullRaceViewFactory views;
  NullRaceClockView clock;
  ScriptedRaceInput input;
  FakeRaceServer server;
  FakeRacePopups popups;
  std::shared_ptr<PlayerModel> player;
  std::unique_ptr<RaceStateMachine> machine;
  std::vector<std::string> states;
  // Switch requests whose name starts with gsm_; the race's own requests, such as racefinished,
  // are left out.
  std::vector<std::string> gameRequests;
  std::vector<std::string> finished;  // tutorial sequences
  std::shared_ptr<FinishedRaceData> results;
  platform::ListenerId requestListener = 0;
  int frames = 0;
  int preloads = 0;

  // The player is p1, so the default owner p2 makes this somebody else's track; passing p1 makes
  // it the player's own.
  RaceRun(const std::vector<std::string>& parts, const std::string& trackOwner = "p2", double basetime = 120,
          const nlohmann::json& ghosts = nlohmann::json::array()) {
    // The context outlives a single run: it is created by the first one and reused by those that
    // follow.
    if (!PhysicsContext::Instance()) PhysicsContext::init();
    UpdateCycleHook::set(&cycle);
    PhysicsContext::Instance()->setGravityStrength(10);
    const nlohmann::json generated = DevTrackPartFactory::buildCatalogue();
    for (const auto& p : generated["parts"]["partlist"]) {
      catalogue.buildableTrackParts[p["id"]] = std::make_shared<BuildableTrackPart>(p);
    }
    // Emptied before filling, so that the types of an earlier test do not stand in the list twice.
    TrackBuildEnvironment::trackTypes.clear();
    for (const char* t : {"street", "grass", "dirt", "snow", "ice", "prem"}) {
      TrackBuildEnvironment::trackTypes.push_back(
          std::make_shared<TrackSegmentDefinition>(nlohmann::json{{"type", t}, {"friction", 2}}));
      TrackMeshPools::Instance().createNewPool(
          t, 200, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
    player = std::make_shared<PlayerModel>(nlohmann::json{{"_id", "p1"}, {"trackid", "own"}});
    nlohmann::json trackJson = {{"_id", "trackA"}, {"owner", trackOwner}, {"trackpartids", parts}};
    // Without ghosts the key is left out altogether, so the track is read from JSON that has no
    // ghost list.
    if (!ghosts.empty()) trackJson["ghostcars"] = ghosts;
    const nlohmann::json ticketJson = {{"_id", "ticket7"}};
    auto ticket = std::make_shared<TicketModel>(&ticketJson, &catalogue);
    ticket->setTrack(std::make_shared<TrackModel>(trackJson, &catalogue));
    ticket->setCarDef(fixtureCarDefinition());
    auto racing = std::make_shared<RacingStateData>();
    racing->ticket = ticket;

    RaceEnvironment env;
    env.services.bus = &bus;
    // Requests from the race and those a test sends through request() go to the same dispatcher,
    // so the listener registered below hears both.
    env.services.requestSwitch = [](const std::string& t, std::any d) {
      StateMachineDispatcher::Instance().sendSwitchStateRequest(t, std::move(d));
    };
    // The list is searched at the time of the call, so a test can still mark sequences as finished
    // after the constructor has run.
    env.services.isTutorialSequenceFinished = [this](const std::string& id) {
      return std::find(finished.begin(), finished.end(), id) != finished.end();
    };
    env.physics = PhysicsContext::Instance();
    env.input = &input;
    env.views = &views;
    env.clockView = &clock;
    env.popups = &popups;
    env.server = &server;
    env.rules = std::make_shared<GameRules>(nlohmann::json{{"basetime", basetime},
                                                           {"gravitystrength", 10},
                                                           {"airtimedelay", 0.5},
                                                           {"airtimeinterval", 0.5},
                                                           {"airtimebonus", {0, 5, 10}},
                                                           {"resourceperflip", {{"currencyA", 5}}}});
    env.makeCinema = [this](std::shared_ptr<TrackModel> t, CarModel&) {
      return std::make_unique<NullRaceCinema>(*t, views);
    };
    env.makeCarView = [](CarModel& car) { return std::make_unique<NullCarView>(car); };
    // Reads the member on each call, so a player stored through setPlayer is the one handed out
    // next.
    env.player = [this] { return player; };
    env.setPlayer = [this](std::shared_ptr<PlayerModel> p) { player = std::move(p); };
    env.stateEntered = [this](const std::string& n) { states.push_back(n); };
    env.preloadTicket = [this](const std::optional<std::string>&) { ++preloads; };
    env.showResults = [this](std::shared_ptr<FinishedRaceData> r) { results = std::move(r); };
    requestListener = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
          // The pointer form of any_cast gives null for an event with other data, where the
          // reference form would throw.
          if (const auto* r = std::any_cast<SwitchStateRequestData>(&e.data)) {
            // rfind with position 0 is a test for the prefix: gsm_main is kept, racepause is not.
            if (r->transition().rfind("gsm_", 0) == 0) gameRequests.push_back(r->transition());
          }
        });
    // Nothing runs yet. The data waits here so that a test can still change the ticket, the rules
    // or a callback before start().
    pending = {std::move(racing), std::move(env)};
  }
  // The machine goes first, while the cycle, pools and track types it ran with still exist. The
  // listener captures this and has to be removed before the object is gone; then the shared state
  // is cleared for the next run.
  ~RaceRun() {
    if (machine) machine->shutDown();
    machine.reset();
    StateMachineDispatcher::Instance().removeEventListener(requestListener);
    TrackMeshPools::Instance().clear();
    TrackBuildEnvironment::trackTypes.clear();
    UpdateCycleHook::set(nullptr);
  }
  // Swaps the whole rule set and repeats the constructor's other values. It has an effect only
  // before start(), which hands the environment over to the machine.
  void setBasetime(double basetime) {
    pending.second.rules = std::make_shared<GameRules>(nlohmann::json{{"basetime", basetime},
                                                                      {"gravitystrength", 10},
                                                                      {"airtimedelay", 0.5},
                                                                      {"airtimeinterval", 0.5},
                                                                      {"airtimebonus", {0, 5, 10}},
                                                                      {"resourceperflip", {{"currencyA", 5}}}});
  }
  // Reads the ticket out of pending, so it must be called before start() moves that away.
  double segmentTime() const { return pending.first->ticket->track()->trackData()->getTimeForSegments(); }
  void request(const std::string& t) { StateMachineDispatcher::Instance().sendSwitchStateRequest(t); }
  void start() {
    // Both halves of pending are moved into the machine, so a RaceRun can be started once.
    machine = StateMachine::make<RaceStateMachine>(std::move(pending.first), std::move(pending.second));
    note();
  }
  std::string name(State* s) const {
    RaceStateMachine& m = *machine;
    if (s == m.initRace()) return "InitRace";
    if (s == m.waitForPlayer()) return "WaitForPlayer";
    if (s == m.rpmGame()) return "RPMGame";
    if (s == m.race()) return "Race";
    if (s == m.finish()) return "Finish";
    if (s == m.results()) return "Results";
    if (s == m.revive()) return "Revive";
    if (s == m.timeout()) return "Timeout";
    if (s == m.pause()) return "Pause";
    return "?";
  }
  void note() {}
  void frame() {
    cycle.runFrame(kStep);
    ++frames;
    note();
  }
  // The condition is tested before each frame, so one that already holds costs no frame, and again
  // after the last, so one met in the final frame still counts. A condition that is constantly
  // false simply runs maxFrames frames.
  bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
  }

  // What start() passes on: the racing data first, the environment second.
  std::pair<std::shared_ptr<RacingStateData>, RaceEnvironment> pending;
};
}  // namespace

TEST(RaceMachine, GasHeldRunsThroughTheStatesToTheFinishDeterministically) {
  std::string ghostJson[2];
  int racingFrames[2] = {0, 0};
  std::vector<std::string> statesOfRun[2];
  for (int run = 0; run < 2; ++run) {
    RaceRun r({"part1"});
    r.input.accelerating = true;
    r.start();
    // 60 * 120 frames are 120 s of update time, a bound that turns a car that never arrives into a
    // failure instead of an endless loop.
    ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->finish(); }, 60 * 120))
        << "state " << r.states.back() << " after " << r.frames << " frames";
    ASSERT_EQ(r.server.ops(), std::vector<std::string>{"finishrace"});
    // The estimated place leaves no provisional entry in the track's ghost list.
    EXPECT_EQ(r.machine->finish()->estimatedPosition(), 1);
    EXPECT_TRUE(r.machine->sharedIngameData().raceTrackModel()->ghostCars().empty());
    const auto& req = r.server.requests[0];
    racingFrames[run] = r.machine->race()->racingFrames();
    // Three lamps before the tutorial: lights out 4 s of update time after the entry.
    EXPECT_EQ(r.machine->rpmGame()->lamps(), 3);
    EXPECT_NEAR(r.machine->rpmGame()->elapsedTime(), 4.0, 1e-9);
    double expected = 0;
    // Adds the step once per racing frame, as the clock does. A product could differ in the last
    // bits, and the comparison below is exact.
    for (int i = 0; i < racingFrames[run]; ++i) expected += kStep;
    EXPECT_EQ(req["mytime"].get<double>(), expected);
    EXPECT_EQ(req["ticketid"], "ticket7");
    EXPECT_EQ(req["carid"], "car9");
    EXPECT_TRUE(req["styles"].contains("collected"));
    // The ghost's forced last step carries the race time.
    EXPECT_EQ(req["ghost"]["steps"].back()["s"].get<double>(), expected);
    // As text the whole ghost can be compared between the two runs, so a difference in any
    // recorded step shows up at the end of the test.
    ghostJson[run] = req["ghost"].dump();

    r.server.answerFinish();
    EXPECT_EQ(r.machine->currentState(), r.machine->results());
    EXPECT_EQ(r.preloads, 1);
    ASSERT_NE(r.results, nullptr);
    // The results hold whole milliseconds, rounded down: 12.3456 s would become 12345.
    EXPECT_EQ(r.results->newBestTime, std::floor(expected * 1000));
    // The start runs through the set-up states in order; the end is the
    // finish and the results (on the way the car may be stuck once and
    // righted for free, since the tutorial is not through).
    ASSERT_GE(r.states.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(r.states.begin(), r.states.begin() + 4),
              (std::vector<std::string>{"InitRace", "WaitForPlayer", "RPMGame", "Race"}));
    EXPECT_EQ(std::vector<std::string>(r.states.end() - 2, r.states.end()),
              (std::vector<std::string>{"Finish", "Results"}));
    statesOfRun[run] = r.states;
  }
  EXPECT_EQ(racingFrames[0], racingFrames[1]);
  EXPECT_EQ(ghostJson[0], ghostJson[1]);
  EXPECT_EQ(statesOfRun[0], statesOfRun[1]);
}

// The server answers a time difference of 0 for a run as fast as the best
// one too; the results learn the track's best before the run (its fastest
// ghost as dealt) and the run's own time, so that only a strictly faster
// run counts as a new best time.
TEST(RaceMachine, TheResultsKnowTheBestTimeBeforeTheRunSoATieIsNoNewBest) {
  // Plays one full race against the given ghosts and returns its results, or null if no finish was
  // sent. It uses EXPECT because ASSERT needs a function that returns nothing; the callers check
  // for null instead.
  auto race = [](const nlohmann::json& ghosts, double* runTime) {
    RaceRun r({"part1"}, "p2", 120, ghosts);
    r.input.accelerating = true;
    r.start();
    EXPECT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->finish(); }, 60 * 120));
    if (r.server.requests.empty()) return std::shared_ptr<FinishedRaceData>();
    const double t = r.server.requests[0]["mytime"].get<double>();
    if (runTime) *runTime = t;
    // The reply is the same for a tie and for a faster run: difference 0 and the run's own time as
    // the best. What tells them apart must therefore come from the ghosts.
    r.server.finishReply = {{"loot", {{"timediff", 0}, {"besttime", t}}}, {"player", nlohmann::json::object()}};
    r.server.answerFinish();
    return r.results;
  };
  double t = 0;
  // The first run measures t. Since the same input gives the same race, the ghosts of the later
  // runs can be placed exactly at t or behind it.
  auto first = race(nlohmann::json::array(), &t);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->runTime, t);
  EXPECT_FALSE(first->previousBestTime) << "no ghost: no best before";
  EXPECT_TRUE(first->setNewBestTime()) << "the track's first run";

  struct Case {
    const char* name;
    double ghostTime;
    bool newBest;
  };
  for (const Case& c : {Case{"as fast as the best", t, false}, Case{"faster than the best", t + 1.5, true}}) {
    SCOPED_TRACE(c.name);
    // The slower ghost stands first, so taking the first entry for the best would fail. With t =
    // 30 the tie case has ghosts of 50 and 30, the other one 51.5 and 31.5.
    const nlohmann::json ghosts = {{{"playerid", "p3"}, {"playername", "Gus"}, {"mytime", c.ghostTime + 20}},
                                   {{"playerid", "p4"}, {"playername", "Ida"}, {"mytime", c.ghostTime}}};
    double again = 0;
    auto results = race(ghosts, &again);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(again, t) << "the same race, the same time";
    ASSERT_TRUE(results->previousBestTime);
    EXPECT_EQ(*results->previousBestTime, c.ghostTime) << "the fastest ghost";
    // True in both cases: a tie reaches the best time, but only the faster run sets a new one.
    EXPECT_TRUE(results->reachedBestTime());
    EXPECT_EQ(results->setNewBestTime(), c.newBest);
  }
}

TEST(RaceMachine, ClockRunsOutAndTheTimeoutPopupClosedByBackGivesUp) {
  RaceRun r({"part1"});
  // With this sequence finished the start shows five lamps; without it there are three.
  r.finished = {"startrace3"};
  // The limit is the base time plus the time the track's segments grant. If they grant 40 s, a
  // base of -37 leaves 3 s.
  r.setBasetime(-r.segmentTime() + 3.0);  // a 3 s limit
  r.start();
  ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->timeout(); }, 60 * 30));
  int expected = 0;
  // Repeats the clock's countdown with the same steps and the same clamp at zero. Three seconds
  // are about 180 frames, but rounding may leave a tiny rest that needs one more, and the loop
  // finds out which.
  double left = 3.0;
  do {
    left = std::max(0.0, left - kStep);
    ++expected;
  } while (left > 0.0);
  EXPECT_EQ(r.machine->race()->racingFrames(), expected);
  EXPECT_EQ(r.popups.shown, "timeout");
  EXPECT_EQ(r.machine->rpmGame()->lamps(), 5);
  // Nothing resumes the race; a finish now is ignored.
  r.request("racefinished");
  EXPECT_EQ(r.machine->currentState(), r.machine->timeout());
  // The device back key closes the popup: that gives up.
  r.popups.closed();
  EXPECT_EQ(r.server.ops(), std::vector<std::string>{"getcar"});
  // Giving up asks for the car first, and the request to leave the race waits for that answer.
  EXPECT_TRUE(r.gameRequests.empty());
  r.server.answer("getcar");
  EXPECT_EQ(r.gameRequests, std::vector<std::string>{"gsm_main"});
}

TEST(RaceMachine, ReviveWithARescueItemOrGivingUpFromThePurchasePopup) {
  // The first pass uses an owned rescue item, the second has none and ends in giving up.
  for (const bool ownsRescue : {true, false}) {
    RaceRun r({"part1"});
    r.finished = {"quests"};
    auto rescue =
        std::make_shared<InventoryItem>(nlohmann::json{{"tid", "rescue"}, {"itype", "caritem"}, {"subtype", "retry"}});
    if (ownsRescue) {
      auto owned = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "rescue"}});
      // A stack of two leaves one after use, so the test can tell a lowered count from an emptied
      // slot.
      owned->setStack(2);
      r.player->inventory().push_back(owned);
    }
    r.pending.second.catalogueItem = [rescue](const std::string& id) { return id == "rescue" ? rescue : nullptr; };
    // Calls the tap straight away, as if the player had touched the offer the moment it appeared.
    r.pending.second.offerTap = [](std::function<void()> tap) { tap(); };
    r.start();
    ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->race(); }, 60 * 20));
    for (int i = 0; i < 30; ++i) r.frame();
    EXPECT_TRUE(r.clock.visible());
    // Sent by hand, so the test does not depend on the car really getting stuck.
    r.request("raceneedrevive");
    ASSERT_EQ(r.machine->currentState(), r.machine->revive());
    const int framesBefore = r.machine->race()->racingFrames();
    r.frame();  // the world steps, the race clock stands
    EXPECT_EQ(r.machine->race()->racingFrames(), framesBefore);
    if (ownsRescue) {
      ASSERT_EQ(r.popups.shown, "rescue");
      EXPECT_EQ(r.popups.rescueStack, 2);
      r.popups.rescue();
      EXPECT_EQ(r.machine->currentState(), r.machine->race());
      // The item is taken off at once, without waiting for the server's answer to consume.
      EXPECT_EQ(r.player->inventory()[0]->stack(), 1);
      EXPECT_EQ(r.server.ops(), std::vector<std::string>{"consume"});
      // A refused consume gives the item back, so the stack goes from 2 to 1 and to 2 again.
      r.server.answer("consume", {{"success", false}});
      EXPECT_EQ(r.player->inventory()[0]->stack(), 2);  // corrected from the reply
    } else {
      ASSERT_EQ(r.popups.shown, "purchaserescue");
      EXPECT_FALSE(r.clock.visible());
      // The player still owns no rescue item, so the same popup has to come back instead of the
      // race going on.
      r.popups.shoppingDone();  // nothing bought: offered again
      EXPECT_EQ(r.popups.history, (std::vector<std::string>{"purchaserescue", "purchaserescue"}));
      r.popups.closed();  // back key: give up
      r.server.answer("getcar");
      EXPECT_EQ(r.gameRequests, std::vector<std::string>{"gsm_main"});
    }
  }
}

TEST(RaceMachine, PauseStopsTheWorldAndTheClockAndClosingResumes) {
  RaceRun r({"part1"});
  r.input.accelerating = true;
  r.start();
  ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->race(); }, 60 * 20));
  for (int i = 0; i < 20; ++i) r.frame();
  r.request("racepause");
  ASSERT_EQ(r.machine->currentState(), r.machine->pause());
  EXPECT_FALSE(PhysicsContext::Instance()->isUpdating());
  const int frames = r.machine->race()->racingFrames();
  // Held as a copy, so it keeps the position from the moment of the pause for the comparison
  // below.
  const b2Vec2 pos = r.machine->sharedIngameData().carModel->carBody()->GetPosition();
  for (int i = 0; i < 30; ++i) r.frame();
  // The gas is still held during these 30 frames, yet neither the clock nor the car may move.
  EXPECT_EQ(r.machine->race()->racingFrames(), frames);
  EXPECT_EQ(r.machine->sharedIngameData().carModel->carBody()->GetPosition().x, pos.x);
  // Resuming enters the race state a second time. Comparing the pointer before and after shows
  // whether that entry built the tire machine anew.
  auto* tires = r.machine->sharedIngameData().tireStateMachine.get();
  r.popups.closed();
  EXPECT_EQ(r.machine->currentState(), r.machine->race());
  EXPECT_TRUE(PhysicsContext::Instance()->isUpdating());
  EXPECT_EQ(r.machine->sharedIngameData().tireStateMachine.get(), tires);  // not made twice
  r.frame();
  // Exactly one more frame: the time spent in the pause is not made up for.
  EXPECT_EQ(r.machine->race()->racingFrames(), frames + 1);
}

namespace {
// Plays the rev game on the given parts, holding the power in the window, and checks the reward,
// the car's place and speed and the camera. A failed ASSERT leaves just this helper, so a loop in
// the caller goes on with its next track.
void expectHeadStartWon(const std::vector<std::string>& parts) {
  RaceRun r(parts);
  r.finished = {"startrace3"};
  auto glue = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "bigtireglue"},
                                                             {"itype", "caritem"},
                                                             {"modifier", "engine.maxpower"},
                                                             {"value", 2},
                                                             {"valuetype", "percent"},
                                                             {"duration", 3}});
  r.pending.second.catalogueItem = [glue](const std::string& id) { return id == "bigtireglue" ? glue : nullptr; };
  int won = 0, activations = 0;
  // Both listeners are added before start(), so no event of the race can come too early for them.
  r.bus.addEventListener("ks_rpmwon", [&](platform::Event&) { ++won; });
  r.bus.addEventListener("magcupdate", [&](platform::Event&) { ++activations; });
  r.start();
  ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->rpmGame(); }, 60 * 20));
  auto& d = r.machine->sharedIngameData();
  auto* acc = d.controllerCollection->accellerationController();
  // Hold the revs around 45, inside the window 40..50.
  int framesInLights = 0;
  // The bound of 600 frames ends the loop even if the lights were never to go out.
  while (r.machine->currentState() == r.machine->rpmGame() && framesInLights < 60 * 10) {
    // A simple two-point control: gas below 45, none from 45 up, so the power swings closely
    // around the middle of the window.
    r.input.accelerating = acc->power() < 45;
    r.frame();
    ++framesInLights;
  }
  r.input.accelerating = false;
  // Five lamps: lights out 6 s of update time after the entry.
  EXPECT_NEAR(framesInLights, 360, 1);
  ASSERT_EQ(r.machine->currentState(), r.machine->race());
  EXPECT_EQ(won, 1);
  EXPECT_GE(activations, 1);  // the head-start item is active
  // Three times the top power, kept above the car's own top by the item.
  EXPECT_GT(acc->power(), 60.0);
  // The item's percent value of 2 stands for 200 %: 60 * 2 = 120 on top of the car's own 60, so
  // 180 in all.
  EXPECT_DOUBLE_EQ(acc->overPower(), 120.0);
  const b2Body* chassis = d.carModel->carBody();
  const Vec2 target = d.raceTrackModel()->trackData()->getCarHeadstartPosition();
  // At 50 m/s the car covers about 0.83 m per frame, so a frame or so after the placement still
  // lies within the 3 m allowed.
  EXPECT_NEAR(chassis->GetPosition().x, target.x, 3.0);
  EXPECT_NEAR(chassis->GetPosition().y, target.y, 3.0);
  EXPECT_NEAR(chassis->GetLinearVelocity().x, 50.0f, 1.0f);
  // The camera follows the beam softly, and the race's smoothing is back once the lights' state ends.
  auto* cinema = dynamic_cast<NullRaceCinema*>(d.raceTrackCinema.get());
  ASSERT_NE(cinema, nullptr);
  EXPECT_EQ(cinema->smoothings, (std::vector<double>{0.02, 0.275}));
  EXPECT_DOUBLE_EQ(cinema->getCameraFollowSmoothing(), 0.275);
  for (const auto& a : d.carModel->axleDatas()) {
    const double surface = d.raceTrackModel()->trackData()->getYTrackPosition(
        Vec2{a.tireBody()->GetPosition().x, a.tireBody()->GetPosition().y});
    // Y grows downwards, so y + 0.5 is a point below the tire's centre. With the surface at 10 the
    // centre may lie at 9.55 at the lowest.
    EXPECT_LE(a.tireBody()->GetPosition().y + 0.5, surface + 0.05);  // not inside the ground
  }
}
}  // namespace

// On part1 alone and on a track that climbs far above its start later on
// (part6 and part7: the start lies about 118 m below the track's top), the
// won head start puts the car at the head-start point, on the track.
TEST(RaceMachine, RevGameInsideTheWindowWinsTheHeadStart) {
  for (const std::vector<std::string>& parts :
       {std::vector<std::string>{"part1"}, std::vector<std::string>{"part1", "part6", "part7"}}) {
    // The trace shows the number of parts, 1 or 3, which tells the two tracks apart in a failure.
    SCOPED_TRACE(parts.size());
    expectHeadStartWon(parts);
  }
}

// The finish reply goes on as the models the server client built from it:
// the results, the game's track and car catalogues and the current player
// receive those very objects, and the run the server kept (it names a
// ghost id) stands on the track's board.
TEST(RaceMachine, TheFinishHandsTheRepliesModelsOnAsTheyWereBuilt) {
  RaceRun r({"part1"});
  r.input.accelerating = true;
  std::shared_ptr<TrackModel> storedTrack;
  std::shared_ptr<CarDefinition> storedCar;
  // These callbacks stand in for the game's catalogues and have to be set before start() moves the
  // environment away.
  r.pending.second.trackUpdated = [&](std::shared_ptr<TrackModel> t) { storedTrack = std::move(t); };
  r.pending.second.carUpdated = [&](std::shared_ptr<CarDefinition> c) { storedCar = std::move(c); };
  // The reply's track lists no ghosts, so the single one found on it at the end was added by the
  // finish itself.
  r.server.finishReply = {{"loot", {{"timeDiff", 0.5}, {"rating", 2}}},
                          {"player", {{"_id", "p1"}, {"playername", "Ann"}}},
                          {"updatedTrack", {{"_id", "trackA"}, {"trackpartids", nlohmann::json::array()}}},
                          {"car", {{"_id", "car9"}}},
                          {"ghostid", "g1"}};
  r.start();
  ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->finish(); }, 60 * 120));
  r.server.answerFinish();
  ASSERT_EQ(r.machine->currentState(), r.machine->results());
  const auto& reply = r.server.finishResult;
  ASSERT_TRUE(reply && reply->updatedTrack && r.results);
  // The pointers are compared, not the contents: an equal copy would fail here.
  EXPECT_EQ(r.results->track.get(), reply->updatedTrack.get());
  EXPECT_EQ(storedTrack.get(), reply->updatedTrack.get());
  EXPECT_EQ(r.results->finishParams.get(), reply->raceEarnings.get());
  EXPECT_EQ(r.results->finishParams->rating(), 2);
  EXPECT_EQ(r.player.get(), reply->newPlayerModel.get());
  EXPECT_EQ(storedCar.get(), reply->carDefinition.get());
  ASSERT_EQ(reply->updatedTrack->ghostCars().size(), 1u);
  EXPECT_EQ(reply->updatedTrack->ghostCars()[0]->playerId(), "p1");
  // The ghost on the board carries the run's own unrounded time, not the milliseconds of the
  // results.
  EXPECT_EQ(reply->updatedTrack->ghostCars()[0]->myTime(), r.machine->finish()->raceTime());
}

TEST(RaceMachine, OwnTrackFinishSendsNothingAndLeavesAfterTheAnimation) {
  // The owner is the player's own id, which turns this into a race on the own track.
  RaceRun r({"part1"}, "p1");
  r.input.accelerating = true;
  std::function<void()> animationEnd;
  r.pending.second.playWinningAnimation = [&](int, bool own, std::function<void()> onEnd) {
    EXPECT_TRUE(own);
    // The callback is kept and not called, so the test decides when the animation ends and can
    // look at the time before it.
    animationEnd = std::move(onEnd);
  };
  r.start();
  ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->finish(); }, 60 * 120));
  for (int i = 0; i < 30; ++i) r.frame();  // the ghosts and the car go on, nothing is sent
  EXPECT_TRUE(r.server.requests.empty());
  EXPECT_TRUE(r.gameRequests.empty());
  // Calling an empty std::function would throw, so a missing callback is caught here first.
  ASSERT_TRUE(animationEnd);
  animationEnd();
  EXPECT_TRUE(r.server.requests.empty());
  // Leaving needs no reply here: the request follows directly from the end of the animation.
  EXPECT_EQ(r.gameRequests, std::vector<std::string>{"gsm_main"});
}

TEST(RaceMachine, ShutDownDuringTheBuildLeavesNothingBehind) {
  // After a single frame this track is still being built, which is the moment the test needs.
  RaceRun r({"part1", "part2"});
  r.start();
  r.frame();
  ASSERT_EQ(r.machine->currentState(), r.machine->initRace());
  r.machine->shutDown();
  EXPECT_FALSE(PhysicsContext::Instance()->isRunning());
  EXPECT_EQ(r.cycle.size(), 0u);  // no registration outlives the race
  // Frames after the shutdown would reach any handler left behind. The destructor shuts the
  // machine down once more, so shutDown has to bear a second call.
  for (int i = 0; i < 10; ++i) r.cycle.runFrame(kStep);
}

TEST(RaceMachine, FightDroneRollSetsTheDroneAndTheDebrisTiming) {
  struct Case {
    const char* name;
    bool questsDone;
    bool ownsDrone;
    double chance;  // the catalogue's drone prize
    double roll;    // the uniform draw
    bool drone;
    double nextDebris;
  };
  // Before the tutorial neither the owned item nor a sure chance counts. An owned drone is used
  // whatever the roll, with the item's value 0.7 as the debris time. A won drone gives 0.1, and a
  // roll equal to the chance wins: 0.5 against 0.5 does, 0.51 does not. Without a drone the time
  // is 0.3.
  const Case cases[] = {
      {"before the quests tutorial", false, true, 1.0, 0.0, false, 0.3},
      {"owned drone item", true, true, 0.0, 0.99, true, 0.7},
      {"won by chance", true, false, 0.5, 0.5, true, 0.1},
      {"lost the roll", true, false, 0.5, 0.51, false, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaceRun r({"part1"});
    if (c.questsDone) r.finished.push_back("quests");
    auto droneItem = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "fightdrone"},
                                                                    {"itype", "caritem"},
                                                                    {"subtype", "fightdrone"},
                                                                    {"value", 0.7},
                                                                    {"winningchance", c.chance}});
    if (c.ownsDrone) {
      // The owned entry has just an id and a stack, so the 0.7 expected for it has to come from
      // the catalogue's item.
      r.player->inventory().push_back(
          std::make_shared<InventoryItem>(nlohmann::json{{"tid", "fightdrone"}, {"stack", 1}}));
    }
    RaceEnvironment& env = r.pending.second;
    env.catalogueItem = [droneItem](const std::string& id) {
      return id == "fightdrone" ? droneItem : std::shared_ptr<InventoryItem>();
    };
    env.catalogueItemOfKind = [droneItem](const std::string& type, const std::string& sub) {
      return type == "caritem" && sub == "fightdrone" ? droneItem : std::shared_ptr<InventoryItem>();
    };
    env.random = [&c] { return c.roll; };
    r.start();
    // Checked before the first frame: the roll is made while the machine starts.
    EXPECT_EQ(r.machine->sharedIngameData().fightDrone, c.drone);
    // Both timings are static and keep the last run's values, so each start has to set them, also
    // when there is no drone. The delay is three times the step: 0.7 gives 2.1.
    EXPECT_DOUBLE_EQ(ResourceTrackBuilding::REMOVE_NEXT_DEBRIS, c.nextDebris);
    EXPECT_DOUBLE_EQ(ResourceTrackBuilding::REMOVE_DEBRIS_DELAY, 3 * c.nextDebris);
    ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() != r.machine->initRace(); }, 600));
  }
}

TEST(RaceMachine, ACarTheValidationRefusesLeavesTheRaceBeforeAnythingIsBuilt) {
  RaceRun r({"part1"});
  nlohmann::json car = readTestJson("race/fixture_car.json");
  car["body"].erase("rotationforce");  // read as NaN: the pose would follow within frames
  // Replaces the fixture car the constructor put on the ticket, which has to happen before
  // start().
  r.pending.first->ticket->setCarDef(CarDefinition::fromObject(&car));
  r.input.accelerating = true;
  r.start();
  r.runUntil([&] { return !r.gameRequests.empty(); }, 60);
  EXPECT_EQ(r.gameRequests, std::vector<std::string>{"gsm_main"});
  // The machine asks to leave but stays in its first state; no later state may be entered with
  // this car.
  EXPECT_EQ(r.machine->currentState(), r.machine->initRace());
  // Not even getcar is sent, unlike when the player gives up.
  EXPECT_TRUE(r.server.ops().empty());
}

TEST(RaceMachine, ACarTheSimulationLostLeavesTheRaceWithoutAResult) {
  struct Case {
    // place works out the new position from the track's data and the car's present one, so the
    // distances hold for whatever size the track has.
    const char* what;
    bool finishAtOnce;  // the finish sensor fires in the same step
    std::function<b2Vec2(const TrackData&, b2Vec2)> place;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"pose gone to NaN", false, [nan](const TrackData&, b2Vec2) { return b2Vec2(nan, nan); }},
      {"NaN pose at the finish", true, [nan](const TrackData&, b2Vec2) { return b2Vec2(nan, nan); }},
      {"flung far past the finish", false,
       [](const TrackData& t, b2Vec2 p) { return b2Vec2(static_cast<float>(t.max().x + 5000), p.y); }},
      {"fallen far below the track", false,
       [](const TrackData& t, b2Vec2 p) { return b2Vec2(p.x, static_cast<float>(t.max().y + 1000)); }},
      {"beyond any world", false, [](const TrackData&, b2Vec2 p) { return b2Vec2(5e5f, p.y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaceRun r({"part1"});
    r.input.accelerating = true;
    r.start();
    ASSERT_TRUE(r.runUntil([&] { return r.machine->currentState() == r.machine->race(); }, 60 * 20));
    // The condition is never true, so this just runs 30 frames to have the race well under way
    // before the car is moved.
    r.runUntil([] { return false; }, 30);
    ASSERT_EQ(r.machine->currentState(), r.machine->race());
    auto& data = r.machine->sharedIngameData();
    b2Body* body = data.carModel->carBody();
    // Box2D allows SetTransform only between steps, and here no frame is running. The angle is
    // kept, so the position is the one thing that changes.
    body->SetTransform(c.place(*data.raceTrackModel()->trackData(), body->GetPosition()), body->GetAngle());
    // Now the finish and the lost car compete, and the loss has to win: a report with such a pose
    // must not go out.
    if (c.finishAtOnce) r.request("racefinished");
    // The loss has to be noticed within ten frames.
    r.runUntil([&] { return !r.gameRequests.empty(); }, 10);
    EXPECT_EQ(r.gameRequests, std::vector<std::string>{"gsm_main"});
    EXPECT_TRUE(r.server.ops().empty()) << "nothing sent from a lost car";
  }
}
