/*
 * Checks the order in which EventDispatcher calls its listeners, and that its table survives what
 * listeners do during a dispatch: remove each other, destroy the dispatcher or throw. One test
 * puts the same demand on the process-wide pollers. The last test removes a listener whose
 * captures remove another one as they are destroyed, so a removal starts inside a removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"

using platform::Event;
using platform::EventDispatcher;
using platform::ListenerId;

TEST(EventDispatcher, CallsListenersInRegistrationOrderWithData) {
  EventDispatcher d;
  std::vector<int> order;
  d.addEventListener("e", [&](Event& ev) { order.push_back(ev.dataAs<int>()); });
  d.addEventListener("e", [&](Event& ev) { order.push_back(ev.dataAs<int>() * 10); });
  d.addEventListener("other", [&](Event&) { order.push_back(-1); });
  d.dispatchEventWith("e", 7);
  EXPECT_EQ(order, (std::vector<int>{7, 70}));
}

TEST(EventDispatcher, ListenerRemovingItselfAndANeighbourDuringDispatch) {
  EventDispatcher d;
  std::vector<int> calls;
  ListenerId second = 0;
  // The lambda takes both ids by reference because neither has its value yet; they are read only
  // when the event is dispatched. The first dispatch calls 1, removes 1 and 2, and goes on to 3.
  // The second finds only 3, giving {1, 3, 3}.
  ListenerId first = d.addEventListener("e", [&](Event&) {
    calls.push_back(1);
    d.removeEventListener("e", first);
    d.removeEventListener("e", second);
  });
  second = d.addEventListener("e", [&](Event&) { calls.push_back(2); });
  d.addEventListener("e", [&](Event&) { calls.push_back(3); });
  d.dispatchEventWith("e");
  d.dispatchEventWith("e");
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(EventDispatcher, ListenerMayDestroyTheDispatcher) {
  auto d = std::make_unique<EventDispatcher>();
  int later = 0;
  // The reset frees the dispatcher while its own dispatch is still on the stack. The dispatch may
  // not touch its members afterwards, and the second listener must not run.
  d->addEventListener("e", [&](Event&) { d.reset(); });
  d->addEventListener("e", [&](Event&) { later++; });
  d->dispatchEventWith("e");
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(later, 0);
}

TEST(EventDispatcher, ExceptionInListenerIsContained) {
  EventDispatcher d;
  int after = 0;
  // The exception stops at the listener that threw it: the next one still runs and the caller sees
  // nothing.
  d.addEventListener("e", [](Event&) { throw std::runtime_error("boom"); });
  d.addEventListener("e", [&](Event&) { after++; });
  EXPECT_NO_THROW(d.dispatchEventWith("e"));
  EXPECT_EQ(after, 1);
}

#include "platform/app/Pollers.h"

TEST(Pollers, PollerUnregisteredByAnEarlierOneIsNotCalled) {
  int secondCalls = 0;
  platform::PollerId second = 0;
  platform::PollerId first = platform::registerPoller([&] { platform::unregisterPoller(second); });
  second = platform::registerPoller([&] { secondCalls++; });
  platform::runPollers();
  // The poller list outlives this test and the callback refers to its locals, so it has to be
  // unregistered here. The second one was already removed during the run.
  platform::unregisterPoller(first);
  EXPECT_EQ(secondCalls, 0);
}

// A listener's captures may own an object that removes another listener of
// the same dispatcher when it is destroyed: every way of removing listeners
// leaves the table whole and the other listener gone.
TEST(EventDispatcher, ARemovedListenersCapturesMayRemoveOthers) {
  struct Owner {
    EventDispatcher* d = nullptr;
    ListenerId other = 0;
    int* destroyed = nullptr;
    ~Owner() {
      d->removeEventListener(other);
      ++*destroyed;
    }
  };
  enum class Removal { All, OfType, ById, ByTypeAndId };
  for (Removal removal : {Removal::All, Removal::OfType, Removal::ById, Removal::ByTypeAndId}) {
    SCOPED_TRACE(static_cast<int>(removal));
    EventDispatcher d;
    int destroyed = 0, calls = 0;
    auto owner = std::make_shared<Owner>();
    owner->d = &d;
    owner->destroyed = &destroyed;
    for (int i = 0; i < 3; ++i) d.addEventListener("e", [&](Event&) { ++calls; });
    owner->other = d.addEventListener("f", [&](Event&) { ++calls; });
    const ListenerId holder = d.addEventListener("e", [owner](Event&) {});
    // From here the listener's capture holds the last reference, so removing that listener runs
    // ~Owner in the middle of the removal.
    owner.reset();
    switch (removal) {
      case Removal::All:
        d.removeAllEventListeners();
        break;
      case Removal::OfType:
        d.removeEventListeners("e");
        break;
      case Removal::ById:
        d.removeEventListener(holder);
        break;
      case Removal::ByTypeAndId:
        d.removeEventListener("e", holder);
        break;
    }
    EXPECT_EQ(destroyed, 1);
    // Apart from All, the removals name only "e" or the holder, so "f" can be gone only through
    // ~Owner.
    EXPECT_FALSE(d.hasEventListener("f"));
    d.dispatchEventWith("f");
    EXPECT_EQ(calls, 0);
  }
}
