#pragma once
#include <memory>

#include "ui/CountUpLabel.h"
#include "ui/KPanel.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/hud/ResourceBar.h"

// The right part of the top bar: the player box and the resource bar,
// which counts to the player's amounts whenever the player model changes.
class PlayerResourcesView : public KPanel {
 public:
  PlayerResourcesView(double width, double height);
  ~PlayerResourcesView() override;

  // With the game rules and the player model in place: counts to the
  // player's amounts.
  void refresh();

  const std::shared_ptr<PlayerInfoView>& playerInfo() const { return _info; }
  const std::shared_ptr<ResourceBar>& resourceBar() const { return _bar; }
  const std::shared_ptr<CountUpLabel>& playerCurrencyA() const { return _bar->caLabel(); }
  const std::shared_ptr<CountUpLabel>& playerCurrencyB() const { return _bar->cbLabel(); }
  const std::shared_ptr<CountUpLabel>& playerPremium() const { return _bar->cpLabel(); }
  void dispose() override;

 private:
  std::shared_ptr<PlayerInfoView> _info;
  std::shared_ptr<ResourceBar> _bar;
};
