/*
 * Builds one row of the global board from a rank and its place, and ties a tap on it to a switch
 * to the player page. The constructor takes copies of what it needs from the rank, so a row
 * doesn't rely on the board once it is built. On disposal the tap helper, which was given this
 * row's pointer, goes before the panel does.
 */
#include "ui/leaderboard/GlobalLeaderboardEntry.h"

#include <cmath>

#include "core/statemachine/StateMachineDispatcher.h"
#include "ui/BackgroundHelper.h"
#include "ui/TapHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

GlobalLeaderboardEntry::GlobalLeaderboardEntry(double width, double height, const LeaderboardRank& entry, int place,
                                               const std::string& ownId)
    : KPanel(width, height) {
  addElement(BackgroundHelper::create9ScaleBackgroundPanel(width, height), "left", "top");
  _left = TextfieldFactory::getNormalTexfield(0.7 * width, height);
  _left->setHAlign(platform::HAlign::Left);
  _left->setText(std::to_string(place) + ".\t" + entry.playername);
  addElementWithDefaultPadding(_left, "left", "center");
  _right = TextfieldFactory::getNormalTexfield(0.28 * width, height);
  _right->setHAlign(platform::HAlign::Right);
  _right->setText(std::to_string(static_cast<long long>(std::trunc(entry.data))));
  addElementWithDefaultPadding(_right, "right", "center");
  const std::string id = entry.playerid;
  // A rank without an id has no page to open, so it is treated like the own row and its tap does
  // nothing.
  const bool own = id.empty() || id == ownId;
  _tap = std::make_unique<TapHelper>(
      this, [] {},
      [id, own] {
        if (!own) StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_playerinfo", id);
      });
}

GlobalLeaderboardEntry::~GlobalLeaderboardEntry() = default;

void GlobalLeaderboardEntry::dispose() {
  if (_tap) _tap->dispose();
  _tap.reset();
  KPanel::dispose();
}
