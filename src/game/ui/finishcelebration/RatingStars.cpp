/*
 * Brings in the stars one by one through a loop of callbacks: start sets the counts, spawn places
 * one star, and its fly-in calls spawn again with whether that star was won. The sound and shake
 * for a star therefore come in the next call, once it has landed. When none are left, spawn hands
 * control to the finish callback.
 */
#include "ui/finishcelebration/RatingStars.h"

#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "ui/ScaleHelper.h"
#include "view/racetrack/clips/TriggerAni.h"
#include "ui/UIHooks.h"

RatingStars::RatingStars(double width, double height) : KPanel(width, height) {}

RatingStars::~RatingStars() { dispose(); }

// Negative counts become 0; with no parts the finish callback runs at once, inside this call. A
// rating of 2 of 3 gives won, won, lost.
void RatingStars::start(int rating, int maxRating, std::function<void()> finishCB) {
  _toSpawn = std::max(0, maxRating);
  _count = _toSpawn;
  _wonToSpawn = std::max(0, rating);
  _finishCB = std::move(finishCB);
  spawn(false);
}

void RatingStars::spawn(bool previousWon) {
  if (_disposed) return;
  const bool hasPrevious = !_stars.empty();
  if (hasPrevious) UISound::playSound(previousWon ? "CLAP_POS" : "CLAP_NEG");
  if (_toSpawn <= 0) {
    // Moved out before the call, so this finish is reported once and _finishCB is already empty
    // while the callback runs.
    auto cb = std::move(_finishCB);
    _finishCB = nullptr;
    if (cb) cb();
    return;
  }
  if (hasPrevious && previousWon) {
    if (_shake) _shake->dispose();
    _shake = std::make_unique<ShakeAnimation>();
    _shake->start(_stars.back().get(), SHAKE_SECONDS, SHAKE_STRENGTH, {});
  }
  auto& pools = ObjectPoolProvider::Instance();
  // The warm-up makes the pool; a screen shown before it still gets stars.
  if (!pools.hasPool(ObjectPoolID::ANIMATION_TRIGGER))
    pools.createNewPool<TriggerAni>(ObjectPoolID::ANIMATION_TRIGGER, false);
  auto star = pools.getNextObjectFromPoolAs<PoolableClip>(ObjectPoolID::ANIMATION_TRIGGER);
  if (!star) {
    // No pool (a screen shown before the warm-up): the stars end here.
    _toSpawn = 0;
    spawn(false);
    return;
  }
  _stars.push_back(star);
  double targetAlpha = 1;
  const bool won = _wonToSpawn > 0;
  if (won) {
    --_wonToSpawn;
    ++_wonShown;
    star->play();
  } else {
    star->pause();
    star->setCurrentFrame(LOST_FRAME);
    targetAlpha = 0.4;
  }
  // The width is divided by the full count: 400 for 4 parts leaves at most 100 a star.
  const double cell = _fixedWidth / std::max(1, _count);
  ScaleHelper::setWidthAndHeightFromMaxValues(*star, cell, _fixedHeight);
  // The new star is already in the list, so size() - 2 is the one before it.
  const float x = _stars.size() == 1 ? static_cast<float>(UILayout::LAYOUT_PADDING)
                                     : _stars[_stars.size() - 2]->x() + _stars[_stars.size() - 2]->width();
  star->setPosition(x, static_cast<float>((_fixedHeight - star->height()) / 2));
  addChild(star);
  --_toSpawn;
  if (_flyIn) _flyIn->dispose();
  _flyIn = std::make_unique<FlyInAnimation>();
  _flyIn->start(
      star, FLY_SECONDS, [this, won] { spawn(won); }, 2, targetAlpha);
}

void RatingStars::dispose() {
  if (_disposed) return;
  _disposed = true;
  _finishCB = nullptr;
  if (_flyIn) _flyIn->dispose();
  _flyIn.reset();
  if (_shake) _shake->dispose();
  _shake.reset();
  // The clips go back to their pool with the panel's disposal.
  _stars.clear();
  KPanel::dispose();
}
