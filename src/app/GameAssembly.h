#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "MainRoot.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Loop;
}

class ApplicationStateMachine;

// Puts the game together on a running platform loop and takes it apart
// again, in one place. The game is made in this order:
//  1. the stage's size and its resize and (de)activation listeners;
//  2. the display root (MainRoot) on the stage;
//  3. every seam (GameSeams);
//  4. the application state machine, whose start-up states make the rest,
//     where the start-up puts them:
//     - AppInitState: ApplicationContext, ServerAPI, LocaProvider,
//       GameServiceContext, GameContext, LayerContext, SoundContext,
//       PhysicsContext, TutorialContext, LocalDatabase, FirebaseContext;
//     - LoadResourcesState: TextureProvider, the splash and the loading screen;
//     - LoginState: CredentialStore;
//     - AdInitState: AdContext;
//     - WarmUpState: RatingContext (phones), the object and mesh pools,
//       TrackingContext, LocalNotificationContext;
//     - GameRunningState: the PlayerHUD, the loading blocker, the game machine.
// takeDown (run by the destructor at the latest) undoes it all in the
// reverse order: the machine and its screens first, then what they left
// pending (timers, delayed calls, tweens, and what their captures own), then
// the contexts; last it empties the process-wide buses, timers and tweens, so
// that nothing is left for the static destructors at the process's end.
// The loop itself belongs to the caller and outlives the assembly.
class GameAssembly {
 public:
  // quitApplication ends the run (the close-app popup's "yes").
  GameAssembly(platform::Loop& loop, std::function<void()> quitApplication);
  ~GameAssembly();
  GameAssembly(const GameAssembly&) = delete;
  GameAssembly& operator=(const GameAssembly&) = delete;

  // Steps 1 to 4; the start-up's first state runs at once.
  void start();
  // Everything start made, in reverse; a second call does nothing.
  void takeDown();

  MainRoot& root() { return *_root; }
  ApplicationStateMachine* applicationStateMachine() const;

 private:
  void listenToStage();
  void takeDownScreens();
  void takeDownContexts();
  // Drops every tween, timer and delayed call still pending.
  void dropPendingCalls();
  void emptyProcessWideState();

  platform::Loop& _loop;
  std::function<void()> _quit;
  std::shared_ptr<MainRoot> _root;
  std::vector<platform::ListenerId> _stageListeners;  // resize, activate, deactivate
  bool _started = false;
  bool _takenDown = false;
};
