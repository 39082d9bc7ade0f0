#pragma once
#include <functional>
#include <memory>
#include <string>

#include "context/IQuestPopups.h"
#include "helper/IPurchasePopups.h"

class FCMMessage;

// The popups the purchases, the quest claims, the ad reward, the push
// boosts, the lost connection and the HUD's name box queue on the popup
// layer. The game's assembly makes the one object and puts it and the static
// operations below into their hooks.
class GamePopups : public IPurchasePopups, public IQuestPopups {
 public:
  static void create();
  static void destroy();
  static GamePopups* Instance() { return _instance.get(); }

  // The HUD's experience particles (PurchaseHelper::showXPGained).
  static void showXPGained();
  // The rewarded video's reward popup (AdContext::hooks.showRewardPopup).
  static void showAdReward();
  // A boost push message, once checked (FirebaseAndroidImpl::showBoost).
  static void showBoost(const FCMMessage& message);
  // The connection notice with its retry, while it is active; else giveUp
  // at once (KestrunRequest's connection-lost handler).
  static void connectionLost(std::function<void()> retry, std::function<void()> giveUp);
  // The name input of the HUD (PlayerInfoView::openNamePopup).
  static void openNamePopup(std::function<void(const std::string&)> onText);
  // The connection notice shows only while the game runs; the start-up has
  // its own "server not reachable" handling.
  static void setConnectionNoticeActive(bool active) { _connectionNotice = active; }
  static bool connectionNoticeActive() { return _connectionNotice; }

  void showInvoice(const Resources& price, double fillUpPremium, bool canFillUp,
                   std::function<void()> confirm) override;
  void showPriceQuestion(const Resources& price, const std::string& nameKey, std::function<void()> confirm) override;
  void showTrackUpgraded(std::shared_ptr<TrackModel> oldModel, std::shared_ptr<TrackModel> newModel) override;
  void showItemBought(const SimpleItem& item) override;
  void showLevelUpPopup(int32_t newLevel, const Resources& reward) override;
  void showResourceRewardPopup(const Resources& reward) override;

 private:
  static inline std::unique_ptr<GamePopups> _instance;
  static inline bool _connectionNotice = false;
};
