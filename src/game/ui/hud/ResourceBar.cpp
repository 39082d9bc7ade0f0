/*
 * Lays out up to three counters side by side and either counts them to new amounts or sends the
 * bar's own amounts to the HUD as particles. The constructor decides which counters exist; the
 * other methods skip those left out. The amounts given at construction are kept for the particles,
 * and updateResources() changes only the numbers shown. A delayed burst runs on a timer that calls
 * back into the bar, so the timer has to be disposed before the bar goes.
 */
#include "ui/hud/ResourceBar.h"

#include <cmath>

#include "context/LayerContext.h"
#include "particle/HudParticleManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/hud/PlayerHUD.h"

namespace {
// Cuts the fraction off towards zero, so 2.9 shows as 2 and an amount the player doesn't fully
// have is not displayed.
long long whole(double v) { return static_cast<long long>(std::trunc(v)); }
}  // namespace

ResourceBar::ResourceBar(double width, double height, const Resources& resources, bool hideZeros, bool showPositives)
    : KPanel(width, height), _resources(resources), _showPositives(showPositives) {
  const double panelWidth = 0.33 * width;
  _row = std::make_shared<KPanel>();
  double x = 0;
  // The limit is 1 rather than 0 because amounts are cut to whole numbers: 0.9 would otherwise
  // appear as a counter reading 0.
  auto want = [&](double amount) { return !hideZeros || amount >= 1; };
  if (want(resources.currencyA)) {
    _ca = addCounter("coin_soft", resources.currencyA, x, panelWidth);
    // Moves on only for a counter that was made, so the row has no gaps. With width 600 and zeros
    // hidden, amounts 50, 0 and 5 give panels of 198 at x 0 and 198, and x ends at 396.
    x += panelWidth;
  }
  if (want(resources.currencyB)) {
    _cb = addCounter("currencyB", resources.currencyB, x, panelWidth);
    x += panelWidth;
  }
  if (want(resources.premium)) {
    _cp = addCounter("premiumcoin", resources.premium, x, panelWidth);
    x += panelWidth;
  }
  // If no counter was made, the row stays unattached and the bar is empty.
  if (x > 0) addElement(_row, "center", "center");
}

ResourceBar::~ResourceBar() {
  if (_particleTimer) _particleTimer->dispose();
}

std::shared_ptr<CountUpLabel> ResourceBar::addCounter(const char* icon, double amount, double x, double panelWidth) {
  const double h = _fixedHeight;
  auto panel = BackgroundHelper::create9ScaleUIBackgroundPanel(panelWidth, h);
  panel->setPosition(static_cast<float>(x), 0);
  _row->addChild(panel);
  auto label = std::make_shared<CountUpLabel>(0.85 * panelWidth, h, nullptr,
                                              TextureProvider::Instance()->getImage(AtlasID::RACING, icon), 30,
                                              _showPositives ? "+" : "");
  panel->addElement(label, "center", "center", -LayerContext::LAYOUT_PADDING / 4, 0);
  // Sets the starting number directly, while later changes count towards their target.
  label->setCounter(whole(amount));
  return label;
}

void ResourceBar::updateResources(const Resources& resources) {
  if (_ca) _ca->countTo(whole(resources.currencyA), COUNT_SECONDS, nullptr);
  if (_cb) _cb->countTo(whole(resources.currencyB), COUNT_SECONDS, nullptr);
  if (_cp) _cp->countTo(whole(resources.premium), COUNT_SECONDS, nullptr);
}

void ResourceBar::triggerParticles(double delayMS) {
  // A second call replaces a pending burst instead of adding another one.
  if (_particleTimer) _particleTimer->dispose();
  _particleTimer = std::make_unique<STimer>(delayMS, [this](const std::any&) {
    // Disposed but not reset: resetting would destroy the timer, and with it this very callback,
    // while it is still running.
    _particleTimer->dispose();  // fires once; the object lives until the bar goes
    emitParticles();
  });
  _particleTimer->start();
}

void ResourceBar::emitParticles() {
  PlayerHUD* hud = PlayerHUD::Instance();
  HudParticleManager* particles = hud ? hud->hudParticles() : nullptr;
  // Without a HUD there are no counters to fly to, so the burst is left out.
  if (!particles) return;
  auto corner = [](const std::shared_ptr<CountUpLabel>& l) {
    platform::Rectangle b = l->getBounds(nullptr);
    return Vec2{b.x, b.y};
  };
  if (_ca) particles->showCurrencyAGained(corner(_ca), static_cast<int>(whole(_resources.currencyA)));
  if (_cb) particles->showCurrencyBGained(corner(_cb), static_cast<int>(whole(_resources.currencyB)));
  if (_cp) particles->showPremiumGained(corner(_cp), static_cast<int>(whole(_resources.premium)));
}

void ResourceBar::dispose() {
  if (_particleTimer) {
    _particleTimer->dispose();
    _particleTimer.reset();
  }
  // The counters are released afterwards; a late updateResources() then finds none and does
  // nothing.
  KPanel::dispose();
  _ca.reset();
  _cb.reset();
  _cp.reset();
  _row.reset();
}
