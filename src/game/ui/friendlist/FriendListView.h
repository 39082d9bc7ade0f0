#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BasePlayerModel.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class FindPlayersView;
class HorizontalDirectionList;

// A player's friends as a scrolling list of buttons under the headline;
// the own list also carries the player search.
class FriendListView : public KPanel {
 public:
  using FriendsDelegate = std::function<std::vector<BasePlayerModel>()>;

  FriendListView(std::string listOwnerId, KButton::Callback selectedCB, double width, double height);
  // (Re)builds the list from what the delegate returns; none reuses the last one.
  void init(FriendsDelegate getFriendsListDelegate = nullptr);
  const std::vector<std::shared_ptr<KButton>>& buttons() const { return _buttons; }
  const KTextFieldPtr& noFriendsText() const { return _noFriends; }
  const std::shared_ptr<FindPlayersView>& search() const { return _search; }
  void dispose() override;

 private:
  std::string _ownerId;
  KButton::Callback _selected;
  FriendsDelegate _delegate;
  std::shared_ptr<FindPlayersView> _search;
  std::shared_ptr<HorizontalDirectionList> _list;
  std::vector<std::shared_ptr<KButton>> _buttons;
  KTextFieldPtr _noFriends;
  double _listTop = 0;
};
