#pragma once
#include <memory>

#include "ui/SlideInPanel.h"

class ChatView;

// The chat drawer of the main menu's side panel. Opening or closing it marks
// the newest message seen; the chat is polled fast while it is open and slowly
// while it is closed; its button shows a badge while an unseen message waits.
class ChatPanel : public SlideInPanel {
 public:
  static constexpr const char* ID = "show_chat";
  static constexpr const char* TUTORIAL_TOGGLE = "tut_ev_openchat";

  ChatPanel();
  ~ChatPanel() override;
  void init() override;
  void toggleView(std::any data = {}) override;
  void dispose() override;
  const std::shared_ptr<ChatView>& chatView() const { return _view; }

 protected:
  platform::DisplayObjectPtr getShowButtonIcon() override;

 private:
  void updateBadge();
  std::shared_ptr<ChatView> _view;
  bool _subscribed = false;
};
