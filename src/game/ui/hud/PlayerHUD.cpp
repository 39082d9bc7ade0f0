/*
 * Keeps the single top bar and lends out its back button. The constructor builds in a fixed order:
 * the bar picture sets the height, the resource view and back button are placed by it, and the
 * particle manager comes last because it needs the finished counters' positions. Each install of a
 * back button reads the old one's text and callback into a record, disposes it and puts a new
 * button in its place, so borrowers should hold on to the record and not to the button.
 */
#include "ui/hud/PlayerHUD.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"

PlayerHUD* PlayerHUD::create() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) Logger::LogCrash("PlayerHUD.create before the layers exist");
  // The HUD is made with no default back callback, so the button it starts with does nothing until
  // a state or overlay installs its own.
  if (!_instance) _instance = std::make_shared<PlayerHUD>(nullptr);
  layers->layerUI()->addChild(_instance);
  return _instance.get();
}

// The static pointer would keep the HUD alive between tests, so it is taken off the layer,
// disposed and then released.
void PlayerHUD::destroyForTests() {
  if (_instance) {
    _instance->removeFromParent();
    _instance->dispose();
  }
  _instance.reset();
}

PlayerHUD::PlayerHUD(KButton::Callback defaultBackCallback)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _defaultBack(std::move(defaultBackCallback)) {
  const double W = LayerContext::WINDOW_WIDTH;
  _bar = TextureProvider::Instance()->getImage(AtlasID::UI, "top_bar_hud");
  ScaleHelper::setWidthAndAutoHeight(*_bar, W);
  _bar->setPosition(0, 0);
  addChild(_bar);
  const double barH = _bar->height();

  _resources = std::make_shared<PlayerResourcesView>(RESOURCES_WIDTH * W, barH);
  // Flush with the right edge: a view 0.74 of the window wide starts at 0.26 of it, which leaves
  // the left part to the back button.
  _resources->setPosition(static_cast<float>(W - RESOURCES_WIDTH * W), 0);
  addChild(_resources);

  // Needs the bar picture in place, as the button's vertical offset is a share of height().
  resetBackButton();

  // The counters' centres on the stage, taken once: the coins keep flying
  // there even while the bar is hidden.
  auto centre = [](const std::shared_ptr<CountUpLabel>& label, const std::shared_ptr<CountUpLabel>& ref) {
    if (!label) return Vec2{};
    // The HUD is not on the stage yet; it will stand at the origin of the
    // window-sized UI layer, so its own space is the stage's.
    platform::Point p = label->localToGlobal({ref->width() / 2, ref->height() / 2});
    return Vec2{p.x, p.y};
  };
  auto& ca = _resources->playerCurrencyA();
  LayerContext* layers = LayerContext::Instance();
  _particles = std::make_unique<HudParticleManager>(
      layers ? layers->layerParticle().get() : nullptr, platform::Rectangle{0, 0, static_cast<float>(W), 10},
      centre(ca, ca), centre(_resources->playerCurrencyB(), ca), centre(_resources->playerPremium(), ca));
}

// Covers a HUD that is destroyed without dispose(); after dispose() the pointer is already null.
PlayerHUD::~PlayerHUD() {
  if (_particles) _particles->dispose();
}

// Answers the bar's height although the panel spans the window; 0 while there is no bar picture.
float PlayerHUD::height() const { return _bar ? _bar->height() : 0; }

// Both install paths end here, so a new button starts visible and in front of the HUD's other
// children, even if the one before it was hidden. With a bar 100 high it sits at x 3, y 1.8.
void PlayerHUD::placeBackButton() {
  // Mended: the offset is in stage units on every device.
  _backButton->setPosition(static_cast<float>(BACK_BUTTON_OFFSET_X),
                           static_cast<float>(BACK_BUTTON_OFFSET_Y * height()));
  _backButton->setVisible(true);
  addChild(_backButton);
}

BackButtonState PlayerHUD::initBackButton(const std::optional<std::string>& text, KButton::Callback callback,
                                          platform::DisplayObjectPtr icon) {
  BackButtonState record;
  // A hidden or unlabelled button leaves the record empty, so the borrower can tell that there was
  // no labelled button on show to put back.
  if (_backButton && !_backButton->text().empty() && _backButton->visible()) {
    record.text = _backButton->text();
    record.cb = _backButton->cb();
  }
  // Disposed before the new button takes the id, as disposal clears it.
  if (_backButton) _backButton->removeFromParent(true);
  _backButton = std::make_shared<KButton>(text.value_or(""), 0xFFFFFF, std::move(callback), std::move(icon));
  _backButton->setId(BACK_BUTTON_ID);
  placeBackButton();
  return record;
}

BackButtonState PlayerHUD::initMiniBackButton(KButton::Callback callback, platform::DisplayObjectPtr icon) {
  BackButtonState record;
  if (_backButton) {
    // Text and callback are copied out first, because the next step disposes the button they
    // belong to.
    record.text = _backButton->text();
    record.cb = _backButton->cb();
    _backButton->removeFromParent(true);
  }
  _backButton = std::make_shared<KButton>("", 0xFFFFFF, std::move(callback), std::move(icon),
                                          TextureProvider::Instance()->getImage(AtlasID::RACING, "button_mini"));
  _backButton->setId(BACK_BUTTON_ID);
  placeBackButton();
  return record;
}

// Passes a copy of the default callback, so it is still there for the next reset. The returned
// record is dropped: the replaced button is not meant to come back.
void PlayerHUD::resetBackButton() { initBackButton(UILoca::text("button.back"), _defaultBack); }

bool PlayerHUD::pressBackButton() {
  if (!_backButton || !_backButton->visible()) return false;
  KButtonPtr keep = _backButton;  // the callback may replace the button
  // A button without a callback still counts as pressed: the result tells whether a visible button
  // was there, not whether anything ran.
  if (keep->cb()) keep->cb()(*keep);
  return true;
}

void PlayerHUD::toggleBackButton(bool isVisible) {
  if (!_backButton) return;
  _backButton->setVisible(isVisible);
  // Showing the button also makes it usable again, in case it was disabled before it was hidden.
  if (isVisible) _backButton->enable();
}

void PlayerHUD::toggleAllButBackButton(bool isVisible) {
  _bar->setVisible(isVisible);
  _resources->setVisible(isVisible);
}

// The bar picture speaks for the resources as well, because toggleAllButBackButton() switches the
// two together.
bool PlayerHUD::getToggleAllButBackButtonState() const { return _bar && _bar->visible(); }

void PlayerHUD::dispose() {
  if (_particles) _particles->dispose();
  _particles.reset();
  KPanel::dispose();
}
