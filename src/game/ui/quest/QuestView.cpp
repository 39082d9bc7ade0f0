/*
 * Fills the drawer once, in its constructor, from the player model of that moment; nothing here
 * updates a row later, so a changed model needs a new view. Without a player only the background
 * and the headline appear.
 */
#include "ui/quest/QuestView.h"

#include "context/ApplicationContext.h"
#include "model/PlayerModel.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/quest/QuestEntryView.h"

QuestView::QuestView(double width, double height) : KPanel(width, height) {
  const double pad = UILayout::LAYOUT_PADDING, bh = UILayout::getButtonHeight();
  addElementPX(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), 0, 0);
  auto headline = TextfieldFactory::getBigHeadlineTexfield(0.9 * width, bh);
  headline->setText(UILoca::text("quest.view.headline"));
  addElement(headline, "center", "top");
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (!player) return;
  const double rowW = 0.95 * width, rowH = 2 * bh;
  double bottom = height - pad;
  auto place = [&](const QuestModel& quest, bool canClaim) {
    auto row = std::make_shared<QuestEntryView>(rowW, rowH, quest, canClaim);
    // Rows stack upwards, as bottom is the top edge of the row placed last: height 440, padding 10
    // and rows of 120 give y 310, then 190.
    bottom -= rowH;
    addElementPX(row, (width - rowW) / 2, bottom);
    _rows.push_back(row);
    return row;
  };
  for (const QuestModel& quest : player->openQuests()) place(quest, false);
  // Counts the unclaimed quests only, so the first claim button's id ends in 0 however many open
  // quests lie below.
  int index = 0;
  for (const QuestModel& quest : player->unclaimedQuests()) {
    auto row = place(quest, true);
    if (row->claimButton()) row->claimButton()->setId(CLAIM_ID + std::to_string(index));
    ++index;
  }
}

void QuestView::dispose() {
  _rows.clear();
  KPanel::dispose();
}
