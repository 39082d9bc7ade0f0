#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BasePlayerModel.h"
#include "ui/KButton.h"
#include "ui/popup/KPopup.h"

class HorizontalDirectionList;

// A list of players to choose from; a row hands its button (data: the
// player's id) to the callback and closes the popup.
class PlayerListPopup : public KPopup {
 public:
  using SelectedCallback = std::function<void(KButton& row)>;

  PlayerListPopup(const std::string& title, const std::vector<BasePlayerModel>& entries,
                  SelectedCallback onPlayerSelectedCB, double width, double height);
  void dispose() override;

  const std::shared_ptr<HorizontalDirectionList>& list() const { return _list; }

 private:
  std::shared_ptr<HorizontalDirectionList> _list;
  SelectedCallback _onSelected;
  bool _chosen = false;
};
