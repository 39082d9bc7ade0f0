/*
 * Shows a card for one track part and swaps it for another with a horizontal slide. buildPanel()
 * makes the card at its resting place; the constructor shows it there, while switchTrackPart()
 * first moves it off one side and lets slide() bring it in. The previous card stays in _outgoing
 * until the next switch or the disposal. Either card can be null, since an unknown part id yields
 * none.
 */
#include "ui/stateui/SwitchingTrackpartPanel.h"

#include <cmath>

#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/TrackModel.h"
#include "platform/tween/TweenManager.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KButton.h"
#include "ui/KLabeledIcon.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
platform::DisplayObjectPtr image(const char* atlas, const char* name) {
  TextureProvider* t = TextureProvider::Instance();
  return t ? t->getImage(atlas, name) : nullptr;
}
}  // namespace

int SwitchingTrackpartPanel::valuePerHour(double trackvalue) {
  GameContext* ctx = GameContext::Instance();
  const double hours = ctx && ctx->gameRules() ? ctx->gameRules()->trackbankfullinhours() : 0;
  // Rules without the filling time would give an endless or undefined value.
  if (!std::isfinite(hours) || hours <= 0 || !std::isfinite(trackvalue)) return 0;
  const double v = trackvalue / hours;
  // The fraction is cut off, not rounded: a track value of 100 over 24 hours is 4.17 and shows as
  // 4.
  return std::isfinite(v) ? static_cast<int>(v) : 0;
}

SwitchingTrackpartPanel::SwitchingTrackpartPanel(double width, double height, const std::string& partId,
                                                 int segmentIndex, OpenListCallback openList)
    : KPanel(width, height), _openList(std::move(openList)) {
  _shown = buildPanel(partId, segmentIndex);
  if (_shown) addChild(_shown);
}

// The tweens are registered under this object's address, so they must go even when dispose() was
// not called.
SwitchingTrackpartPanel::~SwitchingTrackpartPanel() { platform::TweenManager::instance().removeTweens(this); }

KPanelPtr SwitchingTrackpartPanel::buildPanel(const std::string& partId, int segmentIndex) {
  GameContext* ctx = GameContext::Instance();
  std::shared_ptr<BuildableTrackPart> part;
  if (ctx && ctx->buildableTrackParts()) {
    auto it = ctx->buildableTrackParts()->find(partId);
    if (it != ctx->buildableTrackParts()->end()) part = it->second;
  }
  // Callers have to accept null here and then show no card.
  if (!part) return nullptr;
  const double w = PANEL_WIDTH * LayerContext::WINDOW_WIDTH, h = PANEL_HEIGHT * LayerContext::WINDOW_HEIGHT;
  auto panel = std::make_shared<KPanel>(w, h);
  panel->addChild(BackgroundHelper::create9ScaleFramingBackgroundPanel(w, h));
  auto title = TextfieldFactory::getBigHeadlineTexfield(w, 0.25 * h);
  title->setText(UILoca::text("trackpart.title." + partId));
  panel->addElement(title, "center", "top");
  auto value = std::make_shared<KLabeledIcon>(
      0.65 * w, 0.3 * h, image(AtlasID::RACING, "currencyB"),
      UILoca::text("trackpart.value", {{"value", std::to_string(valuePerHour(part->trackvalue()))}}), 24, "right");
  panel->addElementNextToElement(value, *title, "center", "bottom");
  auto buy = std::make_shared<KButton>(
      UILoca::text("button.buytrackpart"), 0xFFFFFF,
      [this](KButton& b) {
        // The pointer form of any_cast gives null for another type instead of throwing; index 0 is
        // used then.
        const int* index = std::any_cast<int>(&b.data());
        const int at = index ? *index : 0;
        auto track = ownTrackModel();
        TrackData* data = track ? track->trackData() : nullptr;
        // The index was stored when the card was built, so it is checked against the track as it
        // is at the tap. The part id is also read from the segment then, and is passed as an empty
        // string if the segment has none.
        if (!data || at < 0 || at >= static_cast<int>(data->segments().size())) return;
        const auto& id = data->segments()[static_cast<std::size_t>(at)]->id();
        if (_openList) _openList(id ? *id : std::string(), at);
      },
      image(AtlasID::RACING, "coin_soft"));
  buy->setData(segmentIndex);
  buy->setId(BUY_ID);
  panel->addElementWithDefaultPadding(buy, "center", "bottom");
  // Centred at the bottom edge. If this panel is as wide as the window, the card takes 0.43 of it
  // and leaves 0.285 on each side.
  panel->setX(static_cast<float>((width() - w) / 2));
  panel->setY(static_cast<float>(height() - h));
  return panel;
}

void SwitchingTrackpartPanel::slide(const KPanelPtr& panel, double targetX) {
  // The tween does not keep the card alive; once the card is gone, the setter does nothing.
  std::weak_ptr<KPanel> weak = panel;
  platform::Tween t(this, SLIDE_SECONDS, platform::easing::easeOutCubic);
  t.animate({[weak] {
               auto p = weak.lock();
               return p ? static_cast<double>(p->x()) : 0.0;
             },
             [weak](double v) {
               if (auto p = weak.lock()) p->setX(static_cast<float>(v));
             },
             targetX});
  platform::TweenManager::instance().add(std::move(t));
}

void SwitchingTrackpartPanel::switchTrackPart(const std::string& partId, int segmentIndex, int direction) {
  // Only one outgoing card is tracked, so on quick steps the older one is dropped at once, even in
  // the middle of its slide.
  if (_outgoing) {
    _outgoing->removeFromParent();
    _outgoing->dispose();
  }
  _outgoing = _shown;
  _shown = buildPanel(partId, segmentIndex);
  const double W = width();
  // Both cards move the same way. With a width of 1000 and cards of 430, direction -1 sends the
  // old card to -430 and brings the new one from 1000 to 285. Direction +1 sends the old card to
  // 1000 and starts the new one at -430; 0 acts like +1.
  if (_outgoing) slide(_outgoing, direction < 0 ? -static_cast<double>(_outgoing->width()) : W);
  if (_shown) {
    const double w = _shown->width();
    _shown->setX(static_cast<float>(direction < 0 ? W : -w));
    addChild(_shown);
    slide(_shown, (W - w) / 2);
  }
}

void SwitchingTrackpartPanel::dispose() {
  // Tweens go first, so that none moves a card during the release.
  platform::TweenManager::instance().removeTweens(this);
  KPanel::dispose();
  _shown.reset();
  _outgoing.reset();
}
