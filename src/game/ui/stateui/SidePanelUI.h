#pragma once
#include <memory>
#include <vector>

#include "ui/InfoBadgeView.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/SlideInPanel.h"

// The column along the main menu's left edge, from the bottom up: settings,
// the chat, leaderboard, friends and quests drawers, the garage and the shop.
class SidePanelUI : public KPanel {
 public:
  static constexpr const char* GARAGE_ID = "raceless_garage";
  static constexpr const char* SHOP_ID = "shop";
  static constexpr const char* SETTINGS_ID = "settings";
  static constexpr const char* CHAT_ID = "show_chat";
  static constexpr const char* LEADERBOARD_ID = "show_leaderboard";
  static constexpr const char* FRIENDS_ID = "show_friends";
  static constexpr const char* QUESTS_ID = "show_quest";
  static constexpr const char* BADGE_SEQUENCE = "carmaintenance";  // the garage badge shows after it
  static constexpr double ICON_SCALE = 0.8;

  static void create();
  static void close();
  static SidePanelUI* instance() { return _instance.get(); }

  SidePanelUI();
  void dispose() override;

  const KButtonPtr& settingsButton() const { return _settings; }
  const KButtonPtr& garageButton() const { return _garage; }
  const KButtonPtr& shopButton() const { return _shop; }
  const std::vector<std::shared_ptr<SlideInPanel>>& drawers() const { return _drawers; }

 private:
  KButtonPtr miniButton(const char* icon, KButton::Callback cb);
  void stack(const platform::DisplayObjectPtr& element);

  static inline std::shared_ptr<SidePanelUI> _instance;
  KButtonPtr _settings, _garage, _shop;
  std::vector<std::shared_ptr<SlideInPanel>> _drawers;
  std::shared_ptr<InfoBadgeView> _challengeBadge;
  platform::DisplayObject* _last = nullptr;
};
