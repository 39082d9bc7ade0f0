/*
 * Checks how a state machine starts, follows its transition table, shuts down and answers requests
 * from the dispatcher. NamedState writes its entries and exits to a shared journal, so a test can
 * compare a whole order of calls with one list. Events arrive in two ways: raise() speaks to the
 * machine the state belongs to, while the dispatcher singleton offers a name to whichever machines
 * are running. Journal and dispatcher are shared by the tests, so the fixture clears the first,
 * and tests that use the second shut their machines down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/statemachine/State.h"
#include "core/statemachine/StateMachine.h"
#include "core/statemachine/StateMachineDispatcher.h"

namespace {

std::vector<std::string> journal;

// The hooks run inside enter() and exit() after the journal line is written, so whatever a hook
// causes is listed below the state's own line.
struct NamedState : State {
  std::string name;
  std::function<void(NamedState&, const std::any&)> onEnter;
  std::function<void()> onExit;
  StateMachine* parentAtEnter = nullptr;
  std::any lastData;
  explicit NamedState(std::string n) : name(std::move(n)) {}
  void enter(const std::any& data) override {
    State::enter(data);
    // Sampled during entry, because the parent is null again once the state has been left.
    parentAtEnter = parentStateMachine();
    lastData = data;
    journal.push_back("enter " + name);
    if (onEnter) onEnter(*this, data);
  }
  void exit() override {
    journal.push_back("exit " + name);
    // Runs before State::exit(), so an event raised by the hook is sent while the exit is still
    // under way.
    if (onExit) onExit();
    State::exit();
  }
  void raise(const std::string& event, std::any data = {}) { dispatchTransitionEvent(event, std::move(data)); }
};

// a --go--> b --go--> c ; b --again--> b ; c --back--> a
struct TableMachine : StateMachine {
  NamedState a{"a"}, b{"b"}, c{"c"};
  std::function<void()> beforeStart;
  void configureStateMachine() override {
    addTransition(&a, "go", &b);
    addTransition(&b, "go", &c);
    addTransition(&b, "again", &b);
    addTransition(&c, "back", &a);
    if (beforeStart) beforeStart();
    // Comes last because starting enters the first state at once, and an event raised in that
    // entry needs the finished table.
    startStateMachine(&a);
  }
  // Aims at b rather than the current a, so a start that went through would show as a changed
  // state.
  void startAgain() { startStateMachine(&b); }
};

struct StateMachineTest : ::testing::Test {
  StateMachineTest() { journal.clear(); }
};

TEST_F(StateMachineTest, MakingAMachineEntersItsFirstStateWithNoData) {
  auto m = StateMachine::make<TableMachine>();
  EXPECT_TRUE(m->running());
  EXPECT_EQ(m->currentState(), &m->a);
  EXPECT_FALSE(m->a.lastData.has_value());
  EXPECT_EQ(m->a.parentAtEnter, m.get());
  EXPECT_EQ(journal, (std::vector<std::string>{"enter a"}));
}

TEST_F(StateMachineTest, TransitionTableByNameAndCurrentState) {
  auto m = StateMachine::make<TableMachine>();
  m->a.raise("back");  // known name, other source: ignored
  m->a.raise("nonsense");
  EXPECT_EQ(m->currentState(), &m->a);
  m->a.raise("go", 42);
  EXPECT_EQ(m->currentState(), &m->b);
  EXPECT_EQ(std::any_cast<int>(m->b.lastData), 42);
  EXPECT_EQ(m->a.parentStateMachine(), nullptr);
  m->a.raise("go");  // a is no longer current: not heard
  EXPECT_EQ(m->currentState(), &m->b);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST_F(StateMachineTest, SelfTransitionLeavesAndReentersWithTheNewData) {
  auto m = StateMachine::make<TableMachine>();
  m->a.raise("go");
  journal.clear();
  // Cleared by hand, so that the check below proves the second entry set it and not the first.
  m->b.parentAtEnter = nullptr;
  m->b.raise("again", std::string("fresh"));
  EXPECT_EQ(journal, (std::vector<std::string>{"exit b", "enter b"}));
  EXPECT_EQ(m->b.parentAtEnter, m.get());
  EXPECT_EQ(std::any_cast<std::string>(m->b.lastData), "fresh");
}

TEST_F(StateMachineTest, EventRaisedInsideEnterChangesAtOnceAndExitCannotMove) {
  bool currentAfterRaise = true;
  auto made = StateMachine::make<TableMachine>();
  // The hook raises "go" before the move from a to b has returned. The machine is already in c
  // when raise() comes back, which turns currentAfterRaise to false.
  made->b.onEnter = [&](NamedState& s, const std::any&) {
    s.raise("go");
    currentAfterRaise = made->currentState() == &s;
  };
  made->a.raise("go");
  EXPECT_FALSE(currentAfterRaise);
  EXPECT_EQ(made->currentState(), &made->c);
  // "back" is a valid move from c, so the null state after shutDown() shows that an event raised
  // during exit is dropped.
  made->c.onExit = [&] { made->c.raise("back"); };
  made->shutDown();
  EXPECT_EQ(made->currentState(), nullptr);
  EXPECT_FALSE(made->running());
  made->c.raise("back");
  EXPECT_EQ(made->currentState(), nullptr);
}

TEST_F(StateMachineTest, StartingARunningMachineFailsAndKeepsTheState) {
  auto m = StateMachine::make<TableMachine>();
  EXPECT_THROW(m->startAgain(), std::logic_error);
  EXPECT_EQ(m->currentState(), &m->a);
}

TEST_F(StateMachineTest, SwitchRequestMovesEachMachineAtMostOneStep) {
  auto m = StateMachine::make<TableMachine>();
  // Both a and b know "go", so a machine that offered the request to its new state as well would
  // end in c.
  StateMachineDispatcher::Instance().sendSwitchStateRequest("go", 7);
  EXPECT_EQ(m->currentState(), &m->b);  // b was entered during delivery: it did not hear "go"
  EXPECT_EQ(std::any_cast<int>(m->b.lastData), 7);
  StateMachineDispatcher::Instance().sendSwitchStateRequest("unknown");
  EXPECT_EQ(m->currentState(), &m->b);
  m->shutDown();
  StateMachineDispatcher::Instance().sendSwitchStateRequest("go");  // nobody listens
  EXPECT_EQ(m->currentState(), nullptr);
}

// outer: home --go--> away; entering home makes the inner machine, leaving it shuts it down.
struct OuterMachine : StateMachine {
  NamedState home{"home"}, away{"away"};
  std::unique_ptr<TableMachine> inner;
  void configureStateMachine() override {
    addTransition(&home, "go", &away);
    // The hooks must be set before the start below, which enters home and so creates the inner
    // machine.
    home.onEnter = [this](NamedState&, const std::any&) { inner = StateMachine::make<TableMachine>(); };
    home.onExit = [this] {
      // Read before the shutdown, since currentState() is null afterwards and there would be no
      // name to fetch.
      journal.push_back("inner in " + static_cast<NamedState*>(inner->currentState())->name);
      inner->shutDown();
    };
    startStateMachine(&home);
  }
};

TEST_F(StateMachineTest, OuterMachineMovesFirstAndItsShutDownStopsTheInner) {
  auto outer = StateMachine::make<OuterMachine>();
  journal.clear();
  StateMachineDispatcher::Instance().sendSwitchStateRequest("go");
  EXPECT_EQ(outer->currentState(), &outer->away);
  // The inner machine knows "go" too. "inner in a" proves it had not moved when the outer one left
  // home, and the lack of "enter b" that the request did not reach it later.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit home", "inner in a", "exit a", "enter away"}));
  EXPECT_EQ(outer->inner->currentState(), nullptr);
  outer->shutDown();
}

TEST_F(StateMachineTest, RequestKnownToBothMachinesMovesBoth) {
  auto first = StateMachine::make<TableMachine>();
  auto second = StateMachine::make<TableMachine>();
  StateMachineDispatcher::Instance().sendSwitchStateRequest("go");
  EXPECT_EQ(first->currentState(), &first->b);
  EXPECT_EQ(second->currentState(), &second->b);
  first->shutDown();
  second->shutDown();
}

}  // namespace
