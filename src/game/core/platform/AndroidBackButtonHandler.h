#pragma once
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"

// The device back key (Escape on the desktop) as the game's own
// navigation. In this order: a screen that installed a callback in the
// custom slot gets the key; else the shown popup closes; else the HUD's
// back button is pressed; else the quit question is queued. The key never
// reaches the platform's default handling.
class AndroidBackButtonHandler {
 public:
  static constexpr int BACK_KEY_CODE = 16777238;  // 0x1000016

  // keySource: the dispatcher of the application's key-down events (the
  // stage); none leaves the handler deaf until listenTo.
  explicit AndroidBackButtonHandler(platform::EventDispatcher* keySource = nullptr);
  ~AndroidBackButtonHandler();
  AndroidBackButtonHandler(const AndroidBackButtonHandler&) = delete;
  AndroidBackButtonHandler& operator=(const AndroidBackButtonHandler&) = delete;

  void listenTo(platform::EventDispatcher* keySource);

  // The custom slot. Whoever sets it owns the key until it clears it. An
  // owner clears it in its disposal through clearCustomBackbuttonCB(owner),
  // which empties the slot only while that owner still holds it, so a later
  // owner keeps its callback.
  const std::function<void()>& customBackbuttonCB() const { return _cb; }
  void setCustomBackbuttonCB(std::function<void()> cb, const void* owner = nullptr);
  void clearCustomBackbuttonCB(const void* owner);
  const void* customBackbuttonOwner() const { return _owner; }

  // Runs the back key's handling as if the key was pressed.
  void handleBackKey();

  // Presses the HUD's back button; answers false when it is hidden or
  // missing. Both filled by the game's assembly.
  static inline std::function<bool()> pressHudBackButton;
  // Makes the quit question (a popup) to be queued.
  static inline std::function<platform::DisplayObjectPtr()> closeAppPopupFactory;

 private:
  void onKeyDown(platform::Event& e);

  std::function<void()> _cb;
  const void* _owner = nullptr;
  platform::EventDispatcher* _source = nullptr;
  platform::ListenerId _listener = 0;
};
