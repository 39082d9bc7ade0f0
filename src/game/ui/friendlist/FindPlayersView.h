#pragma once
#include <any>
#include <memory>
#include <string>

#include "ui/KButton.h"
#include "ui/KPanel.h"

// The friends list's search: a magnifier button (blinking while the player
// has no friends) that asks for a name and lists the players found.
class FindPlayersView : public KPanel {
 public:
  static constexpr const char* ID = "friends.search";
  static constexpr int MIN_CHARS = 4;
  static constexpr int MAX_CHARS = 20;
  static constexpr int MAX_RESULTS = 20;

  FindPlayersView();
  ~FindPlayersView() override;
  void onShowSearchNamePopup(const std::any& data = {});
  // What the name popup reports: nothing for an empty text, else a search.
  void onName(const std::string& name);
  const KButtonPtr& button() const { return _button; }
  void dispose() override;

 private:
  KButtonPtr _button;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
