#pragma once
#include <functional>
#include <memory>
#include <string>

#include "model/Resources.h"

class CarDefinition;
class CarPartDefinition;
class IPurchasePopups;
class TicketModel;
class TrackModel;

// Purchases paid with the in-game amounts. Each checks the price against
// the own player's holdings, shows the invoice when it cannot be paid
// outright, and only then asks the server, which charges the price and
// answers with the changed models. The client never changes its own amounts.
class PurchaseHelper {
 public:
  static constexpr const char* TRACK_EXTENDED = "ph_extended";
  static constexpr const char* TRACKPART_BOUGHT = "ph_partbought";    // data: segment index (int)
  static constexpr const char* CAR_BOUGHT = "ph_carbought";           // data: shared_ptr<CarDefinition>
  static constexpr const char* CAR_PART_UPGRADED = "ph_carupgraded";  // data: part type (std::string)
  // The server refused an upgrade raised locally; the level is back where it
  // was. data: part type (std::string).
  static constexpr const char* CAR_PART_UPGRADE_FAILED = "ph_carupgradefailed";
  static constexpr const char* ITEM_BOUGHT = "ph_itembought";

  static void extendRaceTrack(const std::shared_ptr<TrackModel>& trackModel);
  static void buyTrackPart(const std::string& partId, int segmentIndex);
  static void buyCar(const std::string& carId);
  static void upgradeCar(const std::shared_ptr<CarDefinition>& carDef, const std::shared_ptr<CarPartDefinition>& cpd);
  static void buyItem(const std::string& itemId);
  static void skipTrack(const TicketModel& ticket, std::function<void(std::shared_ptr<TicketModel>)> skippedCB);

  // Each amount of the outcome times 0.1 (not rounded).
  static Resources getSkipCost(const Resources& outcome);
  static void checkForInvoice(const Resources& price, std::function<void()> fineCB);
  // The shop's cards name one currency of a price: a price in more than one
  // is asked for first (nameKey: the text key of what is bought), and only a
  // yes goes on to the invoice check and fineCB.
  static void askForSeveralCurrencies(const Resources& price, const std::string& nameKey, std::function<void()> fineCB);
  static bool canAffordWithoutFillingUpWithPremium(const Resources& price);
  // The energy left after the price's own energy and the energy that
  // replaces each missing amount of the two currencies is not negative.
  static bool canAffordWithFillingUpWithPremium(const Resources& price);
  // The energy that covers every shortfall of the price.
  static double getFillUpPremium(const Resources& price);

  static void setPopups(IPurchasePopups* popups) { _popups = popups; }
  // The HUD's experience particles; the game's assembly installs it.
  static inline std::function<void()> showXPGained;

 private:
  static Resources held();
  static double inPremium(const Resources& amount);
  static inline IPurchasePopups* _popups = nullptr;
};
