#pragma once
// The game rules the client leaves to the server, on the stored documents. Tuning
// values come from the seed's economy.json; server/README.md writes the rules down.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Money.h"
#include "OpContext.h"

namespace devserver {

using json = nlohmann::json;

// Level from experience, the client's formula: floor((sqrt(625 + 100 xp) - 25) / 50).
int levelForXp(double xp);
// Adds experience and moves the level along; returns the levels gained.
int addXp(json& player, double xp);

Money resourcesOf(const json& doc, const char* key = "resources");
void setResources(json& doc, const Money& m, const char* key = "resources");
// Charges the own player with fill-up; false (nothing changed) when unaffordable.
bool chargePlayer(OpContext& c, const Money& price);
void payPlayer(json& player, const Money& m);

// New documents.
json newPlayer(const Catalogue& cat, const std::string& id, const std::string& name, double now);
json newCar(const json& catalogueCar, const std::string& dbId, const std::string& ownerName);

// Car maintenance. While it runs ("inmaintenanceuntil" after now) the car has no races
// left, which is how the client tells a car in maintenance; once it has run out (or was
// hurried) the car has its full count of races again. Every car read for an operation
// is settled first, so a stored record never says otherwise.
void settleMaintenance(json& car, double now);
bool inMaintenance(const json& car, double now);
// An own car of the checked-in player, settled; none when not owned or not stored.
std::optional<json> loadOwnCar(OpContext& c, const std::string& dbId);
json newTrack(const Catalogue& cat, const std::string& id, const std::string& ownerId, const json& partIds, int level,
              double now);

// Track economy: recomputes bank limits, income and extension price from the parts.
void recomputeTrack(const Catalogue& cat, json& track);
// Brings "bank" up to `now` (boost counted only while it ran) and sets "collectedts" to now.
void accrueBank(json& track, double now);
double raceTimeLimit(const Catalogue& cat, const json& track);
double trackLengthMetres(const Catalogue& cat, const json& track);

// Ad-view allowances: refilled when "next_adview_refresh" has passed.
void refreshAdViews(const json& eco, json& player, double now);
const char* adViewKey(const std::string& context);  // player key of a context's allowance, or nullptr

// Quests: progress by event type, finished ones move to "unclaimedQuests"; open ones
// are topped up from the pool.
void questEvent(const Catalogue& cat, json& player, const std::string& eventType, double amount);
void fillQuests(const Catalogue& cat, json& player);

// Inventory.
int inventoryStack(const json& player, const std::string& itemId);
void addInventory(json& player, const std::string& itemId, int amount);

// The shapes the client reads.
json playerOut(Store& store, const json& doc, bool own);
json trackOut(OpContext& c, const json& track, int ghostCount);
json ticketOut(OpContext& c, const json& ticket);
json carOut(const json& car);

// Draws a new random ticket for the own player (another player's track, `avoidTrack`
// only when nothing else is left) and makes it the player's "randomticketid".
json drawRandomTicket(OpContext& c, const std::string& avoidTrack);
json makeTicket(OpContext& c, const json& track, const std::string& kind, bool boost);
// The catalogue car behind a test-race car id "test_<car id>", or none.
std::optional<json> testCar(OpContext& c, const std::string& dbId);

std::string newId(const char* prefix);

}  // namespace devserver
