#include <memory>

#include <gtest/gtest.h>

#include "context/LayerContext.h"
#include "core/statemachine/StateMachine.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/display/Sprite.h"
#include "serverapi/ServerError.h"
#include "statemachines/application/AppErrorState.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/ServerErrorUI.h"

namespace {
// A state with no behaviour of its own, so that whatever happens to screen, input or layers in
// these tests comes from the error state.
struct Marker : State {
  int entered = 0;
  void enter(const std::any& data) override {
    State::enter(data);
    ++entered;
  }
};

// The running game, the error state and the log-in, wired as in the
// application machine.
class ErrorRoad : public StateMachine {
 public:
  Marker running, login;
  AppErrorState error;

 protected:
  void configureStateMachine() override {
    // Both transitions are registered before the machine starts. They take the addresses of member
    // states, which live as long as the machine.
    addTransition(&running, "ose_apsm", &error);
    addTransition(&error, "ase_apsm", &login);
    startStateMachine(&running);
  }
};

class AppErrorFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<platform::Sprite>();
    LayerContext::setWindowSize(960, 540);
    LayerContext::init(root.get());
    TextureProvider::init([] {});
    machine = StateMachine::make<ErrorRoad>();
  }
  void TearDown() override {
    // The machine stops first, while the layers its states work on still exist; a screen left open
    // by a failed test is closed before the layers go.
    machine->shutDown();
    ServerErrorUI::close();
    LayerContext::destroyForTests();
  }
  // Leaving out data sends an empty std::any, which is how these tests express a transport
  // failure.
  static void request(const char* e, std::any data = {}) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(e, std::move(data));
  }
  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<ErrorRoad> machine;
};
}  // namespace

TEST_F(AppErrorFlow, TransportFailurePassesStraightToTheLogIn) {
  request("ose_apsm");
  // One request, two transitions: the machine has already left the error state when the call
  // returns.
  EXPECT_EQ(machine->currentState(), &machine->login);
  EXPECT_EQ(ServerErrorUI::instance(), nullptr);
  EXPECT_TRUE(LayerContext::Instance()->isInteractable());
}

TEST_F(AppErrorFlow, ServerErrorShowsTheScreenUntilOkLeadsToTheLogIn) {
  request("ose_apsm", ServerError("session expired", "player", "auth", 401));
  EXPECT_EQ(machine->currentState(), &machine->error);
  ASSERT_NE(ServerErrorUI::instance(), nullptr);
  EXPECT_FALSE(LayerContext::Instance()->isInteractable());
  // Gives the overlay layer a child, so that the count of 0 at the end proves leaving the error
  // state emptied it.
  LayerContext::Instance()->layerOverlay()->addChild(std::make_shared<platform::Sprite>());

  request("ase_apsm");  // what the screen's OK button asks for
  EXPECT_EQ(machine->currentState(), &machine->login);
  EXPECT_EQ(ServerErrorUI::instance(), nullptr);
  EXPECT_TRUE(LayerContext::Instance()->isInteractable());
  EXPECT_EQ(LayerContext::Instance()->layerOverlay()->numChildren(), 0);
}
