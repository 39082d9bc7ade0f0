/*
 * Turns the race's earnings into a list of steps in the constructor, then shows them one after
 * another: runStep builds a panel, counts it up and, in the count's callback, goes on to the next
 * index. After the last, end waits on a timer and reports through _finished. A tap reports through
 * the same callback early without stopping the chain, so the owner can be told more than once.
 */
#include "ui/finishcelebration/ResourceOutcomeCounter.h"

#include <cmath>

#include "context/LayerContext.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "core/utils/STimer.h"
#include "model/FinishedParamsModel.h"
#include "model/InventoryItem.h"
#include "particle/HudParticleManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KLabeledIcon.h"
#include "ui/TapHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"
#include "view/racetrack/clips/SmallCoinAni.h"
#include "view/racetrack/clips/TriggerAni.h"

namespace {
// A missing amount is 0 and fractions are cut toward zero, so 12.9 gives 12.
long long amountOf(const std::optional<Resources>& r) {
  return r ? static_cast<long long>(std::trunc(r->currencyA)) : 0;
}

// "gui:ad" loads the picture "ad"; other names are pool ids. Two known pools are made here if
// absent, and when no clip comes the coin picture stands in.
platform::DisplayObjectPtr iconFor(const std::string& icon) {
  if (icon.rfind("gui:", 0) == 0) return TextureProvider::Instance()->getImage(AtlasID::UI, icon.substr(4));
  auto& pools = ObjectPoolProvider::Instance();
  if (!pools.hasPool(icon)) {
    if (icon == ObjectPoolID::ANIMATION_TRIGGER) pools.createNewPool<TriggerAni>(icon, false);
    if (icon == ObjectPoolID::ANIMATION_SMALLCOIN) pools.createNewPool<SmallCoinAni>(icon, false);
  }
  if (pools.hasPool(icon)) {
    if (auto clip = pools.getNextObjectFromPoolAs<PoolableClip>(icon)) return clip;
  }
  return TextureProvider::Instance()->getImage(AtlasID::RACING, "coin_soft");
}
}  // namespace

ResourceOutcomeCounter::ResourceOutcomeCounter(double width, double height,
                                               std::shared_ptr<FinishedParamsModel> outcome,
                                               std::function<void()> finished, bool tutorialMode,
                                               std::shared_ptr<InventoryItem> doubledBy)
    : KPanel(width, height), _outcome(std::move(outcome)), _finished(std::move(finished)), _tutorial(tutorialMode) {
  _panelHeight = 0.65 * UILayout::getButtonHeight();
  // Without loot the step list stays empty, and start then goes straight to end, so the finish is
  // still reported.
  if (!_outcome || !_outcome->targetLoot()) return;
  const auto& o = *_outcome;
  const long long target = amountOf(o.targetLoot()), bonus = amountOf(o.targetBonus()),
                  collected = amountOf(o.collectedLoot()), ad = amountOf(o.adBonus());
  _steps.push_back(
      {"finishrace.targetwin", ObjectPoolID::ANIMATION_TRIGGER, target, 0.48, 3, 1, 18, _tutorial ? "center" : "left"});
  if (_tutorial) return;
  _steps.push_back({"finishrace.targetbonus", ObjectPoolID::ANIMATION_TRIGGER, bonus, 0.48, 3, 1, 18, "right"});
  _steps.push_back({"finishrace.collected", ObjectPoolID::ANIMATION_SMALLCOIN, collected, 0.48, 2, 1, 18,
                    ad > 0 ? "left" : "center"});
  // The ad panel shares the row of the collected one, which is why that one is placed left instead
  // of centred when there is a bonus.
  if (ad > 0) {
    std::string label = "finishrace.adbonus", icon = "gui:ad";
    if (doubledBy) {
      label = "item.headline." + doubledBy->id();
      icon = "gui:" + doubledBy->image().value_or(doubledBy->id());
    }
    _steps.push_back({label, icon, ad, 0.48, 2, 1, 18, "right"});
  }
  // The total adds the amounts already cut to whole numbers, so it matches the panels: 10, 5, 3
  // and 2 give 20.
  _steps.push_back({"finishrace.total", ObjectPoolID::ANIMATION_SMALLCOIN, target + bonus + collected + ad, 0.68, 1.5,
                    1.5, 24, "bottom"});
}

ResourceOutcomeCounter::~ResourceOutcomeCounter() { dispose(); }

void ResourceOutcomeCounter::start() {
  if (_steps.empty()) {
    end();
    return;
  }
  if (LayerContext* layers = LayerContext::Instance(); layers && layers->stage()) {
    _tap = std::make_unique<TapHelper>(
        layers->stage(), [] {}, [this] { reportFinished(); });
  }
  runStep(0);
}

void ResourceOutcomeCounter::runStep(std::size_t i) {
  if (_disposed) return;
  if (i >= _steps.size()) {
    end();
    return;
  }
  const Step& s = _steps[i];
  const double W = _fixedWidth, H = _fixedHeight, P = _panelHeight, pad = UILayout::LAYOUT_PADDING;
  const double pw = s.widthFrac * W, ph = P * s.heightMul;
  auto panel = std::make_shared<KPanel>(pw, ph);
  panel->addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(pw, ph), "left", "top");
  auto label =
      std::make_shared<KLabeledIcon>(0.55 * pw, ph, iconFor(s.icon), UILoca::text(s.label), s.fontSize, "left");
  panel->addElement(label, "left", "center");
  auto counter = std::make_shared<CountUpLabel>(
      0.38 * pw, ph, nullptr, TextureProvider::Instance()->getImage(AtlasID::RACING, "coin_soft"), s.fontSize);
  panel->addElementPX(counter, pw - 0.38 * pw - pad, 0);
  // Rows stand apart by a fifth of their height, the total at the bottom.
  double x = (W - pw) / 2, y = H - (s.up + 0.5) * P * 1.2 - pad;
  // A place of "center" has no branch and keeps the centred x.
  if (s.place == "left") x = pad;
  if (s.place == "right") x = W - pw - pad;
  // With H = 400, P = 50 and a padding of 10, up = 3 gives y = 180 and up = 2 gives 240; the
  // total, 75 high, is set to 315 instead.
  if (s.place == "bottom") y = H - ph - pad;
  panel->setPosition(static_cast<float>(x), static_cast<float>(y));
  addChild(panel);
  _counters.push_back(counter);
  const long long amount = s.amount;
  // A zero amount still counts and leads on to the next step, but without sound or coins.
  counter->count(0, amount, COUNT_SECONDS, [this, i, amount] {
    if (_disposed) return;
    if (amount != 0) {
      UISound::playSound("COINS");
      if (PlayerHUD* hud = PlayerHUD::Instance(); hud && hud->hudParticles())
        hud->hudParticles()->showCurrencyAGained(Vec2{0.5 * UILayout::WINDOW_WIDTH, 0.6 * UILayout::WINDOW_HEIGHT},
                                                 static_cast<int>(amount));
    }
    runStep(i + 1);
  });
}

void ResourceOutcomeCounter::end() {
  if (_disposed) return;
  if (PlayerHUD* hud = PlayerHUD::Instance(); hud && hud->hudParticles()) hud->hudParticles()->showXPGained();
  _wait = std::make_unique<STimer>(1000, [this](const std::any&) {
    // Stopped on the first tick, so the timer reports the end once.
    if (_wait) _wait->stop();
    _done = true;
    reportFinished();
  });
  _wait->start();
}

// _finished is kept after the call, as a tap may come before the timer and both have to reach the
// owner.
void ResourceOutcomeCounter::reportFinished() {
  if (_disposed) return;
  if (_finished) _finished();
}

// Once the flag is set, a count that still ends starts no further step, and clearing _finished
// ends the reports to the owner.
void ResourceOutcomeCounter::dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_wait) _wait->dispose();
  _wait.reset();
  if (_tap) _tap->dispose();
  _tap.reset();
  _finished = nullptr;
  for (const auto& c : _counters) c->dispose();
  _counters.clear();
  KPanel::dispose();
}
