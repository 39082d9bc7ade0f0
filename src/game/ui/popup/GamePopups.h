#pragma once
#include <memory>

#include "context/IQuestPopups.h"
#include "helper/IPurchasePopups.h"

// The popups the purchases, the quest claims, the ad reward and the HUD's
// name box queue on the popup layer. install() puts them in place where the
// game is assembled.
class GamePopups : public IPurchasePopups, public IQuestPopups {
 public:
  static void install();
  static void uninstall();  // tests
  static GamePopups* Instance() { return _instance.get(); }
  // The connection notice shows only while the game runs; the start-up has
  // its own "server not reachable" handling.
  static void setConnectionNoticeActive(bool active) { _connectionNotice = active; }
  static bool connectionNoticeActive() { return _connectionNotice; }

  void showInvoice(const Resources& price, double fillUpPremium, bool canFillUp,
                   std::function<void()> confirm) override;
  void showTrackUpgraded(std::shared_ptr<TrackModel> oldModel, std::shared_ptr<TrackModel> newModel) override;
  void showItemBought(const SimpleItem& item) override;
  void showLevelUpPopup(int32_t newLevel, const Resources& reward) override;
  void showResourceRewardPopup(const Resources& reward) override;

 private:
  static inline std::unique_ptr<GamePopups> _instance;
  static inline bool _connectionNotice = false;
};
