#pragma once
#include <memory>

#include "ui/SlideInPanel.h"

class QuestView;

// The quest drawer of the main menu's side panel. Its button blinks red
// while finished quests wait to be claimed; every new player model closes
// the drawer and rebuilds it.
class QuestPanel : public SlideInPanel {
 public:
  static constexpr const char* ID = "show_quest";
  static constexpr const char* TUTORIAL_TOGGLE = "tut_ev_openquest";

  QuestPanel();
  ~QuestPanel() override;
  void init() override;
  void dispose() override;
  const std::shared_ptr<QuestView>& questView() const { return _view; }
  const KButtonPtr& questButton() const { return _questButton; }

 protected:
  KButtonPtr getShowButton() override;
  void updateButton() override;
  platform::DisplayObjectPtr getShowButtonIcon() override;

 private:
  void unsubscribe();
  std::shared_ptr<QuestView> _view;
  KButtonPtr _questButton;
  bool _subscribed = false;
};
