/*
 * Puts the race interface tests on common ground: a fixed window size, three known items and a log
 * of dispatched event names that a test reads through count. The set-up extends the base fixture's
 * and runs after it; the tear-down removes the catalogue first and then hands over to the base.
 */
#pragma once
#include <string>
#include <vector>

#include "context/GameContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/ItemCollection.h"
#include "screens/support/ScreensFixture.h"
#include "ui/UIHooks.h"

namespace racehudtest {

// The screens' window with a small item catalogue, the widgets' layout
// measures at 960 x 540 and the bus events of interest recorded.
class RaceHudTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UILayout::WINDOW_WIDTH = 960;
    UILayout::WINDOW_HEIGHT = 540;
    // An existing context is kept and merely given a new catalogue.
    if (!GameContext::Instance()) GameContext::init();
    GameContext::Instance()->setAvailableItems(std::make_shared<ItemCollection>(nlohmann::json::array({
        {{"id", "nitro"}, {"itype", "caritem"}, {"image", "coin_soft"}, {"duration", 3}, {"activatebyplayer", true}},
        {{"id", "rescue"}, {"itype", "caritem"}, {"subtype", "retry"}, {"image", "coin_soft"}},
        {{"id", "shield"}, {"itype", "caritem"}, {"image", "coin_soft"}, {"duration", 5}},
    })));
    for (const char* name : {"gadgetcollected", "sagcoll", "tpmemitp"}) {
      // The name is captured by value because the listener runs long after the loop has moved on.
      GlobalEventDispatcher::Instance().addEventListener(name, this,
                                                         [this, name](platform::Event&) { events.emplace_back(name); });
    }
  }
  void TearDown() override {
    GameContext::Instance()->setAvailableItems(nullptr);
    ScreensTest::TearDown();
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  std::vector<std::string> events;
};

}  // namespace racehudtest
