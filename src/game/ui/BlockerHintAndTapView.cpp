/*
 * Shows a loading text with a random hint and later becomes a prompt that a touch or the back key
 * answers. The constructor lays out the texts, the prompt still hidden, and perhaps a quest panel;
 * offerTapToContinue then wires both inputs to one callback, shows the prompt and starts the
 * fades. dispose undoes this and bars later offers. The destructor repeats the removal of the
 * fades and the back key callback, for a view that was not disposed of first.
 */
#include "ui/BlockerHintAndTapView.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/localisation/LocaProvider.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/utils/MathHelper.h"
#include "model/PlayerModel.h"
#include "platform/tween/TweenManager.h"
#include "tutorial/TutorialContext.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

std::vector<std::string> BlockerHintAndTapView::collectHintKeys() {
  std::vector<std::string> keys;
  LocaProvider* loca = LocaProvider::Instance();
  if (!loca) return keys;
  // Stops at the first missing number, so hints after a gap are not found: with 1, 2 and 4 present
  // only 1 and 2 are used.
  for (int n = 1;; ++n) {
    std::string key = TIP_PREFIX + std::to_string(n);
    if (!loca->hasLocaKey(key)) break;
    keys.push_back(std::move(key));
  }
  return keys;
}

BlockerHintAndTapView::BlockerHintAndTapView(double width, double height, bool showQuest)
    : BlockerView(width, height), _hintKeys(collectHintKeys()) {
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  _loading = TextfieldFactory::getNormalTexfield(0.8 * W, 0.2 * H);
  _loading->setText(UILoca::text("loading"));
  _hint = TextfieldFactory::getNormalTexfield(0.8 * W, 0.2 * H);
  if (auto index = MathHelper::randomIndex(_hintKeys.size())) _hint->setText(UILoca::text(_hintKeys[*index]));
  _tap = TextfieldFactory::getNormalTexfield(0.8 * W, 0.2 * H);
  _tap->setText(UILoca::text("tip.continue"));
  addElementWithDefaultPadding(_hint, "center", "bottom");
  // The loading text is placed against the hint field, which is therefore laid out even when no
  // hint was drawn.
  addElementNextToElement(_loading, *_hint, "center", "top");
  addElement(_tap, "center", "center");
  _tap->setVisible(false);
  if (showQuest) buildQuestPanel();
}

BlockerHintAndTapView::~BlockerHintAndTapView() {
  for (auto id : _fades) platform::TweenManager::instance().remove(id);
  if (ApplicationContext* app = ApplicationContext::Instance())
    if (auto* keys = app->backButtonHandler()) keys->clearCustomBackbuttonCB(this);
}

void BlockerHintAndTapView::buildQuestPanel() {
  TutorialContext* tut = TutorialContext::Instance();
  ApplicationContext* app = ApplicationContext::Instance();
  // Quests appear only once the "quests" tutorial sequence is finished; without the contexts or a
  // player there is no panel, and _questPanel stays null.
  if (!tut || !tut->isTutorialSequenceFinished("quests") || !app || !app->playerModel()) return;
  const auto& quests = app->playerModel()->openQuests();
  auto index = MathHelper::randomIndex(quests.size());
  if (!index || !questEntryFactory) return;
  const double W = LayerContext::WINDOW_WIDTH;
  const double P = 0.5 * _fixedWidth;
  auto headline = TextfieldFactory::getBigHeadlineTexfield(P, 0.07 * W);
  headline->setText(UILoca::text("quest.unsolved"));
  // R, two button heights, is the height handed to the entry. The panel adds a tenth of it and the
  // headline: with R at 100 and a headline of 40 it is 150 high.
  const double R =
      2 * (LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight());
  _questPanel = BackgroundHelper::create9ScaleUIBackgroundPanel(P, 1.1 * R + headline->height());
  addElementWithDefaultPadding(_questPanel, "center", "top");
  if (auto entry = questEntryFactory(&quests[*index], 0.9 * P, R))
    _questPanel->addElementWithDefaultPadding(entry, "center", "bottom");
  _questPanel->addElementWithDefaultPadding(headline, "center", "top");
}

// Starts one alpha tween and keeps its id. The tween holds a bare pointer, so the id is what lets
// dispose or the destructor remove it before the target goes. A null target, such as a quest panel
// that was not built, is skipped.
void BlockerHintAndTapView::fade(const platform::DisplayObjectPtr& target, double alpha, double seconds) {
  if (!target) return;
  platform::DisplayObject* t = target.get();
  platform::Tween tw(t, seconds);
  tw.animate(
      {[t] { return static_cast<double>(t->alpha()); }, [t](double v) { t->setAlpha(static_cast<float>(v)); }, alpha});
  _fades.push_back(platform::TweenManager::instance().add(std::move(tw)));
}

void BlockerHintAndTapView::offerTapToContinue(std::function<void()> touchCB) {
  if (_released) return;
  _touch = std::make_unique<ButtonHelper>(_blocker.get());
  _touch->setEndTouchCallback([touchCB](const std::any&) {
    if (touchCB) touchCB();
  });
  _blocker->setTouchable(true);
  // The back key runs the same callback as a touch; passing this names the owner, by which the
  // callback is cleared later.
  if (ApplicationContext* app = ApplicationContext::Instance())
    if (auto* keys = app->backButtonHandler()) keys->setCustomBackbuttonCB(touchCB, this);
  _tap->setVisible(true);
  _flicker = std::make_unique<FlickerAnimation>(_tap);
  fade(_loading, 0, 1);
  // The prompt stands where the spinner turned: the spinner goes at once,
  // so the two never show over each other (the loading is over anyway).
  if (_spinner) {
    _spinner->setAlpha(0);
    _spinner->setVisible(false);
  }
  fade(_blocker, 0.5, 1);
  fade(_questPanel, 0, 2);
}

void BlockerHintAndTapView::dispose() {
  if (_released) return;
  _released = true;
  if (_flicker) {
    _flicker->dispose();
    _flicker.reset();
    // The flicker can end at any point of its cycle, so the prompt's alpha is put back to full.
    if (_tap) _tap->setAlpha(1);
  }
  // The fades act on this view's children, so they go before the base class is disposed of.
  for (auto id : _fades) platform::TweenManager::instance().remove(id);
  _fades.clear();
  if (_touch) _touch->dispose();
  _touch.reset();
  // Only while this view still holds the key: a later owner keeps it.
  if (ApplicationContext* app = ApplicationContext::Instance())
    if (auto* keys = app->backButtonHandler()) keys->clearCustomBackbuttonCB(this);
  _hintKeys.clear();
  BlockerView::dispose();
}
