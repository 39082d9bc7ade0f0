#pragma once
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "ui/ActionTextFieldMessage.h"
#include "ui/KTextField.h"

// The message popper in the middle of the screen: queued messages one at a
// time, the newest waiting first; each pops in with a bounce, holds and
// shrinks away (about 2.42 s), then "satmefi" goes out on the bus.
class ActionTextfield : public platform::Sprite {
 public:
  static constexpr const char* MESSAGE_FINISHED = "satmefi";
  static constexpr double IN_DELAY = 0.1, IN_SECONDS = 0.33, HOLD_SECONDS = 1.66, OUT_SECONDS = 0.33;

  ActionTextfield();
  ~ActionTextfield() override;
  void showMessage(std::shared_ptr<ActionTextFieldMessage> message);
  // Drops the current message; the running animation goes on.
  void cancel();

  const std::shared_ptr<ActionTextFieldMessage>& currentMessage() const { return _current; }
  const KTextFieldPtr& textField() const { return _tf; }
  std::size_t queued() const { return _queue.size(); }

 private:
  void showNext();
  void popOut();

  std::vector<std::shared_ptr<ActionTextFieldMessage>> _queue;
  std::shared_ptr<ActionTextFieldMessage> _current;
  KTextFieldPtr _tf;
  float _restingScale = 1;
  bool _running = false;
};
