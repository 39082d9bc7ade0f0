#pragma once
#include <functional>
#include <memory>
#include <string>

struct Resources;
class SimpleItem;
class TrackModel;

// The popups of the purchases, queued on the popup layer. The popup work
// fills this in; without it nothing that needs a popup is bought.
class IPurchasePopups {
 public:
  virtual ~IPurchasePopups() = default;
  // The shortfall of a price. canFillUp: the player's energy pays both the
  // fill-up and the price's own energy, so the popup offers the fill-up;
  // otherwise it sends the player to the shop's energy tab. Only its
  // confirmation calls confirm.
  virtual void showInvoice(const Resources& price, double fillUpPremium, bool canFillUp,
                           std::function<void()> confirm) = 0;
  // A price in more than one currency, asked before anything is charged:
  // nameKey names what is bought (a text key). Only the player's yes calls
  // confirm, once.
  virtual void showPriceQuestion(const Resources& price, const std::string& nameKey, std::function<void()> confirm) = 0;
  virtual void showTrackUpgraded(std::shared_ptr<TrackModel> oldModel, std::shared_ptr<TrackModel> newModel) = 0;
  virtual void showItemBought(const SimpleItem& item) = 0;
};
