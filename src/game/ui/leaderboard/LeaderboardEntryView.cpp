#include "ui/leaderboard/LeaderboardEntryView.h"

#include <algorithm>
#include <cmath>

#include "helper/Helper.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

LeaderboardEntryView::LeaderboardEntryView(double width, double height, int rankIndex, const LeaderboardRank* rank,
                                           const std::string& ownId)
    : KPanel(width, height) {
  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), "left", "top");
  const bool own = rank && !ownId.empty() && rank->playerid == ownId;
  const std::string name = !rank ? EMPTY_NAME : own ? UILoca::text("you") : rank->playername;
  // The name's box ends half a padding before the time's, so a long name is
  // set smaller rather than run into the time.
  const double pad = UILayout::LAYOUT_PADDING, timeWidth = 0.36 * width;
  _left = TextfieldFactory::getSmallTexfield(std::max(0.0, width - 2.5 * pad - timeWidth), height);
  _left->setHAlign(platform::HAlign::Left);
  _left->setWordWrap(false);  // a name reads on one line, set smaller where it is long
  _left->setText(std::to_string(rankIndex + 1) + ". \t" + name);
  if (own) _left->setColor(OWN_COLOR);
  addElementWithDefaultPadding(_left, "left", "center");
  _right = TextfieldFactory::getSmallTexfield(timeWidth, height);
  _right->setHAlign(platform::HAlign::Right);
  _right->setWordWrap(false);
  if (rank)
    _right->setText(Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(std::floor(rank->data * 1000.0)));
  addElementWithDefaultPadding(_right, "right", "center");
}
