/*
 * Lays out a fixed set of stripe images once and afterwards only swaps their textures between off
 * and on. A parallel list of flags records which are lit, so litCount need not compare textures.
 */
#include "ui/stateui/LevelProgress.h"

#include <algorithm>
#include <cmath>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

LevelProgress::LevelProgress(int stripeCount, int stripesPerRow) {
  TextureProvider* textures = TextureProvider::Instance();
  _off = textures->getTexture(AtlasID::UI, "upgradestripe_off");
  _on = textures->getTexture(AtlasID::UI, "upgradestripe_on");
  // Kept at 1 or more because it is the divisor of the modulo below; stripesPerRow 1 would
  // otherwise give 0.
  const int breakEvery = std::max(stripesPerRow - 1, 1);
  float x = 0, y = 0;
  for (int i = 0; i < stripeCount; ++i) {
    auto stripe = std::make_shared<platform::Image>(_off);
    stripe->setPosition(x, y);
    addChild(stripe);
    _stripes.push_back(stripe);
    _lit.push_back(false);
    x += stripe->width();
    if (i > 0 && i % breakEvery == 0) {
      x = 0;
      y += stripe->height();
    }
  }
  setTouchable(false);
}

LevelProgress::~LevelProgress() = default;

void LevelProgress::setPercent(double value) {
  value = std::clamp(value, 0.0, 1.0);
  const int n = static_cast<int>(_stripes.size());
  if (n == 0) return;
  // With 5 stripes, 0.5 gives floor(4 * 0.5) + 1 = 3, so indices 2 to 4 are lit. Value 0 still
  // lights one stripe, and only 1 lights all five.
  const int lit = static_cast<int>(std::floor((n - 1) * value)) + 1;
  for (int i = 0; i < n; ++i) {
    const bool on = i >= n - lit;
    _lit[i] = on;
    _stripes[i]->setTexture(on ? _on : _off);
  }
}

int LevelProgress::litCount() const { return static_cast<int>(std::count(_lit.begin(), _lit.end(), true)); }

void LevelProgress::dispose() {
  if (isDisposed()) return;
  removeChildren();
  _stripes.clear();
  _off.reset();
  _on.reset();
  platform::Sprite::dispose();
}
