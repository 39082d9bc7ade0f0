#pragma once
#include <functional>
#include <memory>

#include "ui/BlockerHintAndTapView.h"

// The loading screen with hints on the tutorial layer, covering the build
// of a track; once offered, a tap (or the back key) continues. While it
// exists it owns the device back key, which does nothing until the tap is
// offered.
class LoadingWithHintsUI {
 public:
  // Makes the screen when there is none; else the argument is ignored.
  static void create(bool showQuest);
  // Makes the screen (with the quest) when there is none, then offers the tap.
  static void offerTap(std::function<void()> callback);
  // Gives the back key back and removes the screen.
  static void destroy();

  static bool exists() { return _view != nullptr; }
  static const std::shared_ptr<BlockerHintAndTapView>& view() { return _view; }

 private:
  static inline std::shared_ptr<BlockerHintAndTapView> _view;
  static inline const char _keyOwner = 0;  // our mark in the back key's slot
};
