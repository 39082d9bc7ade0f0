#pragma once
#include <functional>
#include <memory>

class BlockerHintAndTapView;

// The loading screen with hints: covers the screen while a race or the
// editor is built and, when offered, waits for a tap to go on. Owns the back
// key while it is up.
class LoadingWithHintsUI {
 public:
  static void create(bool showQuest);
  static void offerTap(std::function<void()> callback);
  static void destroy();
  static bool exists() { return _view != nullptr; }

 private:
  static inline std::shared_ptr<BlockerHintAndTapView> _view;
  static inline std::function<void()> _tapCallback;
};
