/*
 * Lays out a status panel for one track, from the top down in text rows and from the bottom up in
 * buttons, and refreshes the changing rows on update(). The headline, best time, badge and
 * blinking are fixed in the constructor, so a change in those needs a new panel. Bank, income and
 * boost rows start empty and are filled by update(), which reads the track model afresh on each
 * call. Button presses go straight to the callbacks passed in; the panel itself changes nothing in
 * the track.
 */
#include "ui/stateui/TrackStatusView.h"

#include <cmath>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "helper/Helper.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KLabeledIcon.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"

namespace {
platform::DisplayObjectPtr image(const char* atlas, const char* name) {
  TextureProvider* t = TextureProvider::Instance();
  return t ? t->getImage(atlas, name) : nullptr;
}
// Without a HUD this is 0 and the panel takes the full window height.
double hudHeight() {
  PlayerHUD* hud = PlayerHUD::Instance();
  return hud ? hud->height() : 0;
}
// Tolerates a missing row or text field, so the text getters return an empty string after
// dispose().
std::string textOf(const std::shared_ptr<KLabeledIcon>& row) { return row && row->text() ? row->text()->text() : ""; }
}  // namespace

TrackStatusView::TrackStatusView(std::shared_ptr<TrackModel> track, Callback collectCB, Callback trialCB,
                                 Callback editCB)
    : KPanel(WIDTH * LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT - hudHeight()), _track(std::move(track)) {
  const double w = _fixedWidth, h = _fixedHeight;
  addChild(BackgroundHelper::create9ScaleUIBackgroundPanel(w, h));

  // As wide as the rows, off the panel's frame, and on one line: a long word
  // ("Streckenlevel") is set smaller rather than leaving the level alone below.
  auto headline = TextfieldFactory::getBigHeadlineTexfield(ROW_WIDTH * w, HEADLINE_HEIGHT * h);
  headline->setWordWrap(false);
  headline->setText(UILoca::text("headline.tracklevel", {{"level", std::to_string(_track ? _track->level() : 0)}}));
  addElement(headline, "center", "top");
  platform::DisplayObjectPtr above = UIHelper::addSeperator(*this, *headline);

  const double rowW = ROW_WIDTH * w, rowH = ROW_HEIGHT * h;
  const double myTime = _track ? _track->myTime() : 0;
  // The model's time is in seconds: 61.5 becomes 61500 ms. An infinite or NaN time becomes 0 and
  // so takes the "none" text below.
  const double ms = std::isfinite(myTime) ? myTime * 1000 : 0;
  // A track nobody has driven yet has no best time to show (not 0:00:000).
  const std::string bestText =
      ms > 0 ? UILoca::text("popup.besttime",
                            {{"time", Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(ms)}})
             : UILoca::text("popup.besttime.none");
  auto best = std::make_shared<KLabeledIcon>(rowW, rowH, image(AtlasID::UI, "clock"), bestText, 18, "right");
  addElementNextToElement(best, *above, "center", "bottom");
  above = UIHelper::addSeperator(*this, *best);

  _bank = std::make_shared<KLabeledIcon>(rowW, rowH, image(AtlasID::RACING, "currencyB"), "", 18, "right");
  addElementNextToElement(_bank, *above, "center", "bottom");
  _income = std::make_shared<KLabeledIcon>(rowW, rowH, image(AtlasID::RACING, "booster_track"), "", 18, "right");
  addElementNextToElement(_income, *_bank, "center", "bottom", 0, -LayerContext::LAYOUT_PADDING);
  _boost = std::make_shared<KLabeledIcon>(rowW, rowH, image(AtlasID::UI, "clock"), "", 18, "right");
  addElementNextToElement(_boost, *_income, "center", "bottom", 0, -LayerContext::LAYOUT_PADDING);

  // The buttons are anchored upward: this one at the bottom edge, edit on top of it, collect on
  // top of edit. The lambdas hold their own copies of the callbacks, and an empty callback makes
  // the press do nothing.
  _test = std::make_shared<KButton>(UILoca::text("button.activatetrack"), 0xFFFFFF, [trialCB](KButton&) {
    if (trialCB) trialCB();
  });
  _test->setId(TEST_ID);
  addElement(_test, "center", "bottom");
  _edit = std::make_shared<KButton>(UILoca::text("button.edittrack"), 0xFFFFFF, [editCB](KButton&) {
    if (editCB) editCB();
  });
  _edit->setId(EDIT_ID);
  addElementNextToElement(_edit, *_test, "center", "top");
  _collect = std::make_shared<KButton>(UILoca::text("button.collect"), 0xFFFFFF, [collectCB](KButton& b) {
    // The blinking stops on the press itself, before the callback runs and even if there is none.
    b.disableBlinkAnimation();
    if (collectCB) collectCB();
  });
  _collect->setId(COLLECT_ID);
  addElementNextToElement(_collect, *_edit, "center", "top");

  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  // Edit blinks only if the player has both the level and the resources for the next extension;
  // without a player model it stays still.
  if (_track && player && _track->canExtendTrack(player->level()) && _track->canAffordExtendTrack(player->resources()))
    _edit->enableBlinkAnimation();
  if (_track) {
    const double maxB = _track->maxBank().currencyB;
    // A maximum of 0 gives ratio 0 rather than a division by zero. Both limits are exclusive: with
    // a maximum of 1000, a bank of 850 shows nothing, 900 shows the badge, and 1000 shows the
    // badge and blinks.
    const double ratio = maxB > 0 ? _track->getBank().currencyB / maxB : 0;
    if (ratio > BADGE_RATIO) _collect->showInfoBadge();
    if (ratio > BLINK_RATIO) _collect->enableBlinkAnimation();
  }
  // Fills the three rows created with empty text and hides the boost row if no boost runs, so the
  // panel is complete before the first update cycle.
  update(0);
}

void TrackStatusView::update(double) {
  // The rows are gone after dispose(), which makes a late update harmless; without a track they
  // stay empty.
  if (!_track || !_bank) return;
  const double bankB = _track->getBank().currencyB;
  // The bank is rounded down, so an amount still growing towards the next unit is not shown as
  // reached: 99.7 of 500 reads as 99 of 500.
  _bank->setText(UILoca::number(std::floor(std::isfinite(bankB) ? bankB : 0), false) + "/" +
                 UILoca::number(_track->maxBank().currencyB, false));
  const double factor = _track->boostFactor();
  // The hourly value already includes the boost: 200 at factor 1.5 shows 300.
  const double value = _track->resourcesPerHour().currencyB * factor;
  const std::string valueText = UILoca::number(std::isfinite(value) ? value : 0, false);
  const bool boosted = factor > 1;
  if (!boosted) {
    _income->setText(UILoca::text("popup.productionperhour", {{"value", valueText}}));
    _income->text()->setColor(0xFFFFFF);
  } else {
    // The label gives the extra share only: factor 1.5 makes 150 - 100 = 50 percent.
    const int percent = static_cast<int>(factor * 100) - 100;
    _income->setText(
        UILoca::text("popup.productionperhourboost", {{"value", valueText}, {"percent", std::to_string(percent)}}));
    _income->text()->setColor(BOOST_COLOR);
  }
  // The row is kept and only hidden, so it comes back in place when a boost starts while the panel
  // is open.
  _boost->setVisible(boosted);
  if (boosted) {
    // The end of the boost and the clock are both in seconds, the formatter takes milliseconds: 90
    // s left is passed as 90000.
    const double left = (_track->boostedUntil() - Helper::getTimeInSeconds()) * 1000;
    _boost->setText(
        UILoca::text("boost.timeleft", {{"time", Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(left)}}));
  }
}

std::string TrackStatusView::bankText() const { return textOf(_bank); }
std::string TrackStatusView::incomeText() const { return textOf(_income); }
std::string TrackStatusView::boostText() const { return textOf(_boost); }
bool TrackStatusView::boostShown() const { return _boost && _boost->visible(); }

void TrackStatusView::dispose() {
  KPanel::dispose();
  _bank.reset();
  _income.reset();
  _boost.reset();
  _test.reset();
  _edit.reset();
  _collect.reset();
}
