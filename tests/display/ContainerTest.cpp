/*
 * Builds small display trees and checks child order, parent links, disposal and the events that
 * follow a change of parent. Each test makes its own tree, so no state passes between them.
 * Listeners are lambdas that count into locals of the test, and those counts show who was told and
 * how often. Several tests change the tree from inside a listener, so they also pin down what a
 * dispatch does when its targets vanish halfway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {
std::vector<std::string> names(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (const auto& ch : c.children()) out.push_back(ch->name());
  return out;
}
// Returns the quad as a DisplayObjectPtr, so a temporary can go straight into addChild while the
// caller keeps the pointer that addChild hands back.
DisplayObjectPtr named(const std::string& n) {
  auto q = std::make_shared<Quad>(10, 10);
  q->setName(n);
  return q;
}
}  // namespace

TEST(Container, AddRemoveAndReorder) {
  auto s = std::make_shared<Sprite>();
  auto a = s->addChild(named("a"));
  auto b = s->addChild(named("b"));
  auto c = s->addChild(named("c"));
  EXPECT_EQ(names(*s), (std::vector<std::string>{"a", "b", "c"}));
  s->addChild(a);  // re-adding moves to the top
  EXPECT_EQ(names(*s), (std::vector<std::string>{"b", "c", "a"}));
  s->addChildAt(named("d"), 0);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"d", "b", "c", "a"}));
  // The index counts after the object has been taken out: d, b, c, a without a is d, b, c, and
  // putting a in at 1 gives d, a, b, c.
  s->setChildIndex(a.get(), 1);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"d", "a", "b", "c"}));
  EXPECT_EQ(s->getChildIndex(b.get()), 2);
  // A negative index counts from the end, so -1 is the last child.
  EXPECT_EQ(s->getChildAt(-1), c);
  EXPECT_EQ(a->parent(), s.get());
  EXPECT_TRUE(s->contains(a.get()));

  // Both ends of the range are included: 1 to 2 takes out a and b and leaves d and c. The flag
  // disposes what is removed. The local pointers keep a and b alive, so their state can still be
  // read afterwards.
  s->removeChildren(1, 2, true);
  EXPECT_EQ(names(*s), (std::vector<std::string>{"d", "c"}));
  EXPECT_TRUE(a->isDisposed());
  EXPECT_TRUE(b->isDisposed());
  EXPECT_EQ(a->parent(), nullptr);
  // Without the dispose flag a removed child stays usable and can be added again.
  s->removeChild(c);
  EXPECT_FALSE(c->isDisposed());
  EXPECT_EQ(s->numChildren(), 1);

  // Moving to another parent takes it out of the first.
  auto other = std::make_shared<Sprite>();
  other->addChild(s->getChildAt(0));
  EXPECT_EQ(s->numChildren(), 0);
  EXPECT_EQ(other->numChildren(), 1);
}

TEST(Container, AddedToStageEveryTimeAndRemovedFromStage) {
  auto stage = std::make_shared<Stage>();
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  parent->addChild(child);
  int added = 0, addedToStage = 0, removedFromStage = 0;
  child->addEventListener(DisplayEvents::ADDED, [&](Event&) { added++; });
  child->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&](Event&) { addedToStage++; });
  child->addEventListener(DisplayEvents::REMOVED_FROM_STAGE, [&](Event&) { removedFromStage++; });
  // Only the parent is attached and detached here. The child still hears that it entered or left
  // the stage, once per round, because those events go down the subtree, while ADDED concerns the
  // object whose own parent changed.
  for (int i = 0; i < 3; ++i) {
    stage->addChild(parent);
    parent->removeFromParent();
  }
  EXPECT_EQ(addedToStage, 3);
  EXPECT_EQ(removedFromStage, 3);
  EXPECT_EQ(added, 0);  // the child itself was never re-added
  // The child moves from a parent that is off the stage, so this is its first ADDED and its fourth
  // ADDED_TO_STAGE.
  stage->addChild(child);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(addedToStage, 4);
}

TEST(Container, ListenersMayRemoveAndDisposeDuringDispatch) {
  auto stage = std::make_shared<Stage>();
  std::vector<DisplayObjectPtr> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(stage->addChild(named(std::to_string(i))));
  int calls = 0;
  // Every child disposes itself and removes its right neighbour on enter frame.
  for (int i = 0; i < 5; ++i) {
    // Raw pointers keep the listener from owning the object it is attached to, which would be a
    // reference cycle. They stay valid when used: a listener runs while its own object is
    // attached, and its right neighbour has not had its turn yet.
    DisplayObject* self = kids[static_cast<size_t>(i)].get();
    DisplayObject* next = i + 1 < 5 ? kids[static_cast<size_t>(i) + 1].get() : nullptr;
    kids[static_cast<size_t>(i)]->addEventListener(DisplayEvents::ENTER_FRAME, [&calls, self, next](Event&) {
      calls++;
      if (next && next->parent()) next->removeFromParent(true);
      self->removeFromParent(true);
    });
  }
  kids.clear();  // the stage holds the only references now
  stage->advanceFrame(1.0 / 60);
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(calls, 3);  // 0 removes 1, 2 removes 3, 4 alone
}

TEST(Container, AddedToStageListenerMayReparent) {
  auto stage = std::make_shared<Stage>();
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  auto holder = std::make_shared<Sprite>();
  holder->addChild(a);
  holder->addChild(b);
  // a was added to the holder first and so hears the event first. By the time it is b's turn, b
  // has been removed and disposed.
  a->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&](Event&) { b->removeFromParent(true); });
  int bSeen = 0;
  b->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&](Event&) { bSeen++; });
  stage->addChild(holder);
  EXPECT_EQ(holder->numChildren(), 1);
  EXPECT_EQ(bSeen, 0);  // disposed before its turn: listeners are gone
}

TEST(Container, CustomEventsDoNotBubbleUnlessAsked) {
  auto parent = std::make_shared<Sprite>();
  auto child = parent->addChild(std::make_shared<Sprite>());
  int heard = 0;
  parent->addEventListener("POPUP_CLOSE", [&](Event&) { heard++; });
  child->dispatchEventWith("POPUP_CLOSE");
  EXPECT_EQ(heard, 0);
  // The second argument is the event's data, empty here, and the third asks for bubbling, which
  // takes the event up to the parent.
  child->dispatchEventWith("POPUP_CLOSE", {}, true);
  EXPECT_EQ(heard, 1);
}

TEST(Container, DisposeReleasesListenersOfTheSubtree) {
  auto parent = std::make_shared<Sprite>();
  auto child = parent->addChild(std::make_shared<Sprite>());
  child->addEventListener("x", [](Event&) {});
  // Disposal goes down to the children. The local pointer keeps the child object itself in memory,
  // so its cleared state can be checked.
  parent->dispose();
  EXPECT_FALSE(child->hasEventListener("x"));
  EXPECT_TRUE(child->isDisposed());
}
