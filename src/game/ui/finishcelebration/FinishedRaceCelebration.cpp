/*
 * Plays a race's results as one chain of callbacks, in which each stage starts the next. The
 * constructor lays out the parts, takes the back key and schedules flagsIn; from there the flags
 * fly, shake and blur, the stars come in, and onStarsDone starts the earnings counter while the
 * rating and then the time fly in. The counter calls showSummary, which adds the continue button
 * and, for an active track, the leaderboard. The callbacks hold a bare this, so dispose has to end
 * the tweens and animations, and the stage methods check _disposed before they act.
 */
#include "ui/finishcelebration/FinishedRaceCelebration.h"

#include <cmath>

#include "context/ApplicationContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/Helper.h"
#include "model/FinishedParamsModel.h"
#include "model/TrackModel.h"
#include "platform/display/BlurFilter.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/TweenProps.h"
#include "ui/leaderboard/TrackLBView.h"
#include "ui/stateui/LoadingBlockerUI.h"

namespace {
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
// Drops the sign and cuts to whole milliseconds: -2.3456 seconds become 2345.
std::string raceTime(double seconds) {
  return Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(std::floor(std::fabs(seconds) * 1000.0));
}
}  // namespace

// The order of the tests matters: with n = 3, the ratings 3, 2, 1 and 0 give perfect, almost,
// candobetter and wtf, but 0 of 1 is already almost, and 0 of 0 is perfect.
std::string FinishedRaceCelebration::ratingKey(int r, int n) {
  if (r == n) return "finishrace.perfect";
  if (r + 1 == n) return "finishrace.almost";
  if (r > 0) return "finishrace.candobetter";
  return "finishrace.wtf";
}

FinishedRaceCelebration::FinishedRaceCelebration(std::shared_ptr<FinishedRaceData> data, const std::string& ownId,
                                                 bool tutorialMode)
    : KPanel(UILayout::WINDOW_WIDTH, UILayout::WINDOW_HEIGHT), _data(std::move(data)), _ownId(ownId) {
  const double W = UILayout::WINDOW_WIDTH, H = UILayout::WINDOW_HEIGHT, B = UILayout::getButtonHeight();
  TextureProvider& tp = *TextureProvider::Instance();
  _backdrop = tp.getImage(AtlasID::RACING, "blurredbackground");
  _backdrop->setWidth(static_cast<float>(W));
  _backdrop->setHeight(static_cast<float>(H));
  _backdrop->setAlpha(0.9f);
  addChild(_backdrop);
  _panel = BackgroundHelper::create9ScaleUIBackgroundPanel(0.7 * W, 0.7 * H);
  _panel->setPosition(static_cast<float>(0.15 * W), static_cast<float>(0.15 * H));
  addChild(_panel);
  _flags = tp.getImage(AtlasID::UI, "finishflags");
  // The pivot is in unscaled units, so the scale is divided out: a width of 200 at scale 0.5 puts
  // it at 200. The position below is then the middle of the 0.7 W by 0.7 H panel.
  _flags->setPivotX(_flags->width() / 2 / _flags->scaleX());
  _flags->setPivotY(_flags->height() / 2 / _flags->scaleY());
  _flags->setPosition(static_cast<float>(0.35 * W), static_cast<float>(0.35 * H));
  _flags->setVisible(false);
  _panel->addChild(_flags);

  _stars = std::make_shared<RatingStars>(0.4 * W, 0.23 * H);
  _stars->setPosition(static_cast<float>(0.3 * W), static_cast<float>(0.66 * _stars->height()));
  addChild(_stars);
  const double textH = 0.66 * B;
  _ratingText = TextfieldFactory::getBigHeadlineTexfield(W, textH);
  _ratingText->setPivotX(static_cast<float>(W / 2));
  _ratingText->setPivotY(static_cast<float>(textH / 2));
  _ratingText->setPosition(static_cast<float>(W / 2), _stars->y() + _stars->height() + static_cast<float>(0.3 * textH));
  addChild(_ratingText);
  _timeText = TextfieldFactory::getNormalTexfield(W, textH);
  _timeText->setPivotX(static_cast<float>(W / 2));
  _timeText->setPivotY(static_cast<float>(textH / 2));
  _timeText->setPosition(static_cast<float>(W / 2), _ratingText->y() + static_cast<float>(textH));
  addChild(_timeText);

  // The data may be null; the counter then gets no outcome and, once started, goes straight to its
  // end, so the summary still comes.
  _counter = std::make_shared<ResourceOutcomeCounter>(
      0.65 * W, 0.7 * H, _data ? _data->finishParams : nullptr, [this] { showSummary(); }, tutorialMode,
      _data ? _data->doubleCoinsItem : nullptr);
  _counter->setPosition(static_cast<float>(0.175 * W), static_cast<float>(0.15 * H));
  addChild(_counter);

  LoadingBlockerUI::destroy();
  // The handler may be missing; _backKeyHeld records that it was really taken, and this is the key
  // by which dispose gives it back.
  if (AndroidBackButtonHandler* keys = backKey()) {
    keys->setCustomBackbuttonCB([this] { onContinue(); }, this);
    _backKeyHeld = true;
  }
  // The chain starts from the tween manager, not inside the constructor; passing this as owner
  // lets stopOwnTweens cancel the call.
  platform::TweenManager::instance().delayedCall(
      0.001, [this] { flagsIn(); }, this);
}

FinishedRaceCelebration::~FinishedRaceCelebration() { dispose(); }

int FinishedRaceCelebration::partCount() const {
  return _data && _data->track ? static_cast<int>(_data->track->trackpartids().size()) : 0;
}

void FinishedRaceCelebration::flagsIn() {
  if (_disposed) return;
  _flags->setVisible(true);
  _flagsFly.start(_flags, 0.3, [this] {
    _shake.start(_flags.get(), 0.2, 0.1 * _flags->width(), [this] {
      // One filter object is shared: the flags carry it while _blur animates it, and they fade to
      // 0.3 alongside.
      auto blur = std::make_shared<platform::BlurFilter>(0, 0, 0.2f);
      _flags->setFilter(blur);
      platform::Tween fade(_flags.get(), 0.3);
      fade.animate(tween_props::alpha(_flags.get(), 0.3));
      platform::TweenManager::instance().add(std::move(fade));
      _blur.start(blur, 0.3, [this] {
        const int n = partCount();
        const int r = _data && _data->finishParams ? _data->finishParams->rating() : 0;
        _perfect = r == n;
        _stars->start(r, n, [this] { onStarsDone(); });
      });
    });
  });
}

void FinishedRaceCelebration::onStarsDone() {
  if (_disposed) return;
  const int n = partCount();
  const int r = _data && _data->finishParams ? _data->finishParams->rating() : 0;
  _ratingText->setText(UILoca::text(ratingKey(r, n)));
  // The counting runs alongside the texts, so after a tap showSummary can come while they still
  // fly in.
  _counter->start();
  _ratingFly.start(_ratingText, 0.4, [this] {
    if (_perfect) UISound::playSound("SUCCESS_ROCK");
    const auto& p = _data ? _data->finishParams : nullptr;
    if (p) {
      const double diff = p->timeDiff();
      if (_data->setNewBestTime()) {
        _timeText->setText(UILoca::text("newbesttime", {{"time", raceTime(p->bestTime())}}));
      } else if (_data->reachedBestTime()) {
        _timeText->setText(UILoca::text("besttimeequalled", {{"time", raceTime(p->bestTime())}}));
      } else {
        // A slower run is rebuilt from the best time: with a best of 61.5 and a difference of 2.25
        // seconds, it shows 63.75 and, in brackets, +2.25.
        const double d = std::fabs(diff);
        _timeText->setText(
            UILoca::text("yourtime", {{"time", raceTime(p->bestTime() + d) + " (+" + raceTime(d) + ")"}}));
      }
    }
    _timeFly.start(_timeText, 0.4, {});
  });
}

// May be called more than once, by a tap and again when the counting ends; the null checks on
// _continue and _leaderboard keep a later call from adding a second button or sliding the results
// again.
void FinishedRaceCelebration::showSummary() {
  if (_disposed) return;
  const double W = UILayout::WINDOW_WIDTH, H = UILayout::WINDOW_HEIGHT, pad = UILayout::LAYOUT_PADDING;
  if (!_continue) {
    _continue =
        std::make_shared<KButton>(UILoca::text("button.continue"), 0xFFFFFF, [this](KButton&) { onContinue(); });
    _continue->setId(CONTINUE_ID);
    _continue->setPosition(static_cast<float>(W - _continue->width() - pad),
                           static_cast<float>(H - _continue->height() - pad));
    addChild(_continue);
  }
  if (_data && _data->track && _data->track->isActive() && !_leaderboard) {
    const double h = _panel->height() + 6.5;
    _leaderboard = std::make_shared<TrackLBView>(0.3 * W, h, *_data->track, _ownId);
    _leaderboard->setPosition(static_cast<float>(pad), static_cast<float>((H - h) / 2));
    addChild(_leaderboard);
    // Everything of the results moves right by the distance that brings the
    // panel's right edge to the margin.
    const double dx = (W - pad) - (_panel->x() + _panel->width());
    auto& tweens = platform::TweenManager::instance();
    // The flags need no tween of their own, being children of _panel. With W = 1000, a padding of
    // 10 and the panel spanning 150 to 850, each object moves by 140.
    for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{
             _panel.get(), _stars.get(), _counter.get(), _ratingText.get(), _timeText.get()}) {
      // The key is the object's address plus one, which keeps the slide apart from tweens keyed to
      // the object itself; stopOwnTweens must clear both.
      platform::Tween slide(reinterpret_cast<const char*>(o) + 1, SLIDE_SECONDS, platform::easing::easeOutCubic);
      slide.animate(tween_props::x(o, o->x() + dx));
      tweens.add(std::move(slide));
    }
  }
}

// Reached from the button and from the back key, which works before the button exists.
void FinishedRaceCelebration::onContinue() {
  if (_disposed) return;
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_main");
}

void FinishedRaceCelebration::stopOwnTweens() {
  // Only this screen's own tweens and calls end; the rest of the game's
  // animations (a queued popup's pop-in, an overlay's fade) go on.
  auto& tweens = platform::TweenManager::instance();
  tweens.removeAll(this);
  for (platform::DisplayObject* o :
       std::initializer_list<platform::DisplayObject*>{_flags.get(), _panel.get(), _stars.get(), _counter.get(),
                                                       _ratingText.get(), _timeText.get(), _leaderboard.get()}) {
    if (!o) continue;
    tweens.removeAll(o);
    tweens.removeAll(reinterpret_cast<const char*>(o) + 1);
  }
}

// Also run by the destructor, so a repeat must do nothing. The flag is set before anything is torn
// down, and the tweens go next, while the members still hold the objects whose addresses are their
// keys.
void FinishedRaceCelebration::dispose() {
  if (_disposed) return;
  _disposed = true;
  stopOwnTweens();
  if (_backKeyHeld) {
    if (AndroidBackButtonHandler* keys = backKey()) keys->clearCustomBackbuttonCB(this);
    _backKeyHeld = false;
  }
  _flagsFly.dispose();
  _ratingFly.dispose();
  _timeFly.dispose();
  _shake.dispose();
  _blur.dispose();
  if (_stars) _stars->dispose();
  if (_counter) _counter->dispose();
  if (_leaderboard) _leaderboard->dispose();
  _data.reset();
  KPanel::dispose();
}
