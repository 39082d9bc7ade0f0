/*
 * Shows one buyable track part as a card and builds its preview in a second step. The constructor
 * looks the part up in the game context and settles the button, amount and value once, from the
 * player and track as they are then. init() starts the construction, whose callback onBuilt() puts
 * the finished segments into a track view and scales it into the container. Construction and view
 * both work on _trackData, so it is created first and released last. dispose() ends a build at any
 * stage and also runs from the destructor.
 */
#include "ui/stateui/TrackpartPanel.h"

#include <algorithm>
#include <limits>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "model/BuildableTrackPart.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "trackprocessor/TrackConstruction.h"
#include "ui/BackgroundHelper.h"
#include "ui/ButtonFactory.h"
#include "ui/KLabeledIcon.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/stateui/SwitchingTrackpartPanel.h"
#include "view/racetrack/ShopRaceTrackView.h"

namespace {
platform::DisplayObjectPtr image(const char* atlas, const char* name) {
  TextureProvider* t = TextureProvider::Instance();
  return t ? t->getImage(atlas, name) : nullptr;
}
}  // namespace

TrackpartPanel::TrackpartPanel(double width, double height, const std::string& partId,
                               const std::string& excludedPartId, BuyCallback buyCB)
    : KPanel(width, height), _partId(partId) {
  const double pad = LayerContext::LAYOUT_PADDING_X2, btnH = UILayout::getButtonHeight();
  addChild(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height));
  // The preview area leaves a button's height free at both top and bottom, and is at least 1 high
  // on a very low card. It takes no touches.
  _container = std::make_shared<KPanel>(PREVIEW_WIDTH * width, std::max(1.0, height - 2 * btnH - pad));
  _container->setTouchable(false);
  addElement(_container, "center", "center");

  GameContext* ctx = GameContext::Instance();
  std::shared_ptr<BuildableTrackPart> part;
  if (ctx && ctx->buildableTrackParts()) {
    auto it = ctx->buildableTrackParts()->find(partId);
    // An unknown id leaves part null. The card is still built, with an empty cost and a value of
    // 0, and the button falls through to the locked state with level 0 unless an earlier case
    // applies.
    if (it != ctx->buildableTrackParts()->end()) part = it->second;
  }
  const auto track = ownTrackModel();
  ApplicationContext* app = ApplicationContext::Instance();
  const int level = app && app->playerModel() ? app->playerModel()->level() : 0;
  const Resources cost = part ? part->cost() : Resources{};
  const int32_t maxAmount = part ? part->maxAmount() : BuildableTrackPart::NO_LIMIT;
  const int32_t amount = track ? track->getTrackPartAmount(partId) : 0;

  // The order of the cases matters: a reached maximum wins over the excluded part, and both win
  // over the level. With 3 of 3 held, the button says so even if the player's level is too low.
  if (amount >= maxAmount) {
    _buy = ButtonFactory::getPurchaseButton(cost, "button.maxamount", {});
    _buy->disable();
  } else if (partId == excludedPartId) {
    _buy = ButtonFactory::getPurchaseButton(cost, "button.buycost", {});
    _buy->disable();
  } else if (part && part->availableatlevel() <= level) {
    _buy = ButtonFactory::getPurchaseButton(cost, "button.buycost", [buyCB](KButton& b) {
      if (buyCB) buyCB(b);
    });
    // The callback receives only the button, so the part's id travels with it as its data.
    _buy->setData(partId);
    _buy->setId("buytrackpart." + partId);
  } else {
    _buy = std::make_shared<KButton>(
        UILoca::text("button.atlevel", {{"level", std::to_string(part ? part->availableatlevel() : 0)}}), 0xFFFFFF,
        KButton::Callback{}, image(AtlasID::UI, "lock"), nullptr, 0.7);
    _buy->disable();
  }
  if (partId == excludedPartId) _buy->disable();
  addElement(_buy, "left", "bottom");

  const double boxH = btnH;
  // The amount box takes what the buy button leaves of the width, which is why the button has to
  // exist first.
  auto amountBox = std::make_shared<KPanel>(std::max(1.0, width - _buy->width() - pad), boxH);
  amountBox->addChild(BackgroundHelper::create9ScaleUIBackgroundPanel(amountBox->width(), boxH));
  auto amountField = TextfieldFactory::getNormalTexfield(amountBox->width(), boxH);
  _amountText = std::to_string(amount) + "/" + std::to_string(maxAmount);
  amountField->setText(_amountText);
  amountBox->addElement(amountField, "center", "center");
  addElement(amountBox, "right", "bottom");

  auto valueBox = std::make_shared<KPanel>(width / 2, boxH);
  valueBox->addChild(BackgroundHelper::create9ScaleUIBackgroundPanel(width / 2, boxH));
  auto value = std::make_shared<KLabeledIcon>(
      0.9 * width / 2, boxH, image(AtlasID::RACING, "currencyB"),
      UILoca::text("trackpart.valueshort",
                   {{"value", std::to_string(SwitchingTrackpartPanel::valuePerHour(part ? part->trackvalue() : 0))}}),
      18, "right", LayerContext::LAYOUT_PADDING);
  value->setIconPadding(0);
  valueBox->addElement(value, "left", "center");
  addElement(valueBox, "right", "top");
}

TrackpartPanel::~TrackpartPanel() { dispose(); }

// True from init() until the construction is ready or has failed; false before init() and after
// dispose().
bool TrackpartPanel::building() const {
  return _construction && !_construction->isReady() && !_construction->hasFailed();
}

void TrackpartPanel::init() {
  // Starts one build per panel: the construction is kept after success and after failure, so a
  // second call does nothing.
  if (_disposed || _construction) return;
  // The build environment is filled before the construction that follows starts.
  TrackBuildEnvironment::fillFromGame();
  _trackData = std::make_unique<TrackData>(PREVIEW_SEGMENT_WIDTH, std::vector<std::string>{_partId});
  _construction = std::make_unique<TrackConstruction>(*_trackData, true, false);
  // The callback holds a bare this. It stays valid because dispose(), which the destructor calls
  // too, disposes the construction before the members go.
  _construction->start([this](const TrackConstruction::Segments&) { onBuilt(); });
}

// A view alone is not enough: onBuilt() leaves it unattached when the built part has no extent,
// and then this stays false.
bool TrackpartPanel::previewShown() const { return _preview && _preview->occludedCenter()->parent() != nullptr; }

void TrackpartPanel::onBuilt() {
  if (_disposed || !_construction) return;
  // A window size not yet set falls back to 960 by 640, so the view never gets a zero size.
  const double w = LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : 960.0;
  const double h = LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 640.0;
  _preview = std::make_shared<ShopRaceTrackView>(_trackData.get(), w, h);
  _preview->initSegments(_construction->createdTrackSegments());
  const auto& center = _preview->occludedCenter();
  // Measured in the layer's own space, before the camera scale is set, so the fit below starts
  // from unscaled sizes.
  const platform::Rectangle b = center->getBounds(center.get());
  const double cw = _container->width(), ch = _container->height();
  if (b.width <= 0 || b.height <= 0) return;
  // The largest uniform scale that fits: the container's width first, then its height.
  double scale = cw / b.width;
  // Example: a 180 by 120 container and a 300 by 240 part give 0.6 by width, but 240 * 0.6 = 144
  // is too high, so the scale becomes 120 / 240 = 0.5.
  if (b.height * scale > ch) scale = ch / b.height;
  _preview->setCamScale(scale);
  // The layers are added from back to front, with the measured one in the middle.
  _container->addChild(_preview->backgroundNoOcc());
  _container->addChild(center);
  _container->addChild(_preview->foregroundNoOcc());
  // Centres the scaled part and cancels its own offset. In the example above the part is 150 wide,
  // so camX is (180 - 150) / 2 = 15, minus b.x * 0.5.
  _preview->setCamX((cw - b.width * scale) / 2 - b.x * scale);
  _preview->setCamY(-b.y * scale + (ch - b.height * scale) / 2);
}

void TrackpartPanel::dispose() {
  if (_disposed) return;
  // Set before the teardown, so a nested call returns at once and a callback arriving during it is
  // ignored by onBuilt().
  _disposed = true;
  // Hands the preview's pooled pictures back and stops a build still running;
  // then the view's layers (emptied of them) go.
  if (_construction) _construction->dispose();
  _construction.reset();
  if (_preview) {
    _preview->dispose();
    _preview.reset();
  }
  // Released after the construction and the view, since both were given this object by reference
  // or pointer.
  if (_trackData) _trackData->dispose();
  _trackData.reset();
  KPanel::dispose();
  _buy.reset();
  _container.reset();
}
