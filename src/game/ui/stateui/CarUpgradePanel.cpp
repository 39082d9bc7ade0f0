/*
 * Builds one upgrade row and refreshes it whenever init() is called with a part. Each refresh
 * makes a new purchase button and new stripes, while the label and the hint button are made once
 * in the constructor. A tap on the purchase button only runs the action handed in, so the buying
 * itself is left to the owner. The label flickers when an upgrade event names this row's part
 * type.
 */
#include "ui/stateui/CarUpgradePanel.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "helper/PurchaseHelper.h"
#include "model/PlayerModel.h"
#include "model/car/CarPartDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/ButtonFactory.h"
#include "ui/popup/ShowCarUpgradeHint.h"
#include "ui/UIHooks.h"

CarUpgradePanel::CarUpgradePanel(double width, double height, std::shared_ptr<CarPartDefinition> part,
                                 std::function<void()> upgradeAction)
    : KPanel(width, height), _w(width), _h(height), _action(std::move(upgradeAction)) {
  // Read before the part is moved into init() below, after which the parameter is empty.
  const std::string type = part && part->type() ? *part->type() : std::string();
  _hint = std::make_shared<KButton>(
      "", 1,
      [this](KButton&) {
        // Uses _part at the time of the tap, so the hint describes the part set by the latest
        // init().
        if (LayerContext* layers = LayerContext::Instance(); layers && _part)
          layers->showPopup(std::make_shared<ShowCarUpgradeHint>(*_part));
      },
      TextureProvider::Instance()->getImage(AtlasID::UI, "questionmark"),
      TextureProvider::Instance()->getImage(AtlasID::RACING, "button_mini"));
  // Must run before the label is made: the label takes the width that the stripes and the purchase
  // button leave over, and both are created in init().
  init(std::move(part));
  const double labelW =
      _w - _stripes->width() - _upgrade->width() - _hint->width() - 1.5 * LayerContext::LAYOUT_PADDING_X2;
  _label = std::make_shared<CarPartProgressLabel>(labelW > 1 ? labelW : 1, _h, "carpartbutton_" + type,
                                                  "upgrade.label." + type);
  addElementWithDefaultPadding(_label, "left", "center");
  addElementNextToElement(_hint, *_label, "right", "center");
  // The init() call above found no label yet, so its level is set here.
  if (_part) _label->setLevel(_part->level(), _part->maxLevel());
  GlobalEventDispatcher::Instance().addEventListener(
      PurchaseHelper::CAR_PART_UPGRADED, this, [this](platform::Event& e) { onPartUpgraded(e.dataAs<std::string>()); });
}

CarUpgradePanel::~CarUpgradePanel() {
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::CAR_PART_UPGRADED, this);
}

void CarUpgradePanel::init(std::shared_ptr<CarPartDefinition> part) {
  _part = std::move(part);
  const int level = _part ? _part->level() : 0;
  const int maxLevel = _part ? _part->maxLevel() : 0;
  const std::string type = _part && _part->type() ? *_part->type() : std::string();

  // The button is made for a fixed cost, and the next level may cost something else, so it is
  // replaced instead of updated.
  if (_upgrade) {
    _upgrade->removeFromParent();
    _upgrade->dispose();
  }
  const Resources cost = _part ? _part->upgradeCost() : Resources();
  _upgrade = ButtonFactory::getPurchaseButton(cost, "button.upgradecost", [this](KButton&) {
    if (_action) _action();
  });
  addElementWithDefaultPadding(_upgrade, "right", "center");

  if (_stripes) {
    _stripes->removeFromParent();
    _stripes->dispose();
  }
  _stripes = std::make_shared<LevelProgress>(maxLevel, STRIPES_PER_ROW);
  // The cast avoids integer division: level 3 of 12 gives 0.25. Without a part the maximum is 0
  // and the share is set to 0.
  _stripes->setPercent(maxLevel > 0 ? static_cast<double>(level) / maxLevel : 0);
  // Narrower stripes where they would take the room the part's name needs.
  if (const double most = STRIPES_MAX_SHARE * _w; _stripes->width() > most && _stripes->width() > 0)
    _stripes->setScaleX(static_cast<float>(most / _stripes->width()));
  // Placed after the scaling, so that the final width counts. In a row 500 wide the limit is 110,
  // and stripes of 200 are scaled to 0.55.
  addElementNextToElement(_stripes, *_upgrade, "left", "center", -LayerContext::LAYOUT_PADDING);

  if (_label) _label->setLevel(level, maxLevel);

  // A missing part has level and maximum 0 and so ends in the same branch as a fully upgraded one,
  // with a disabled button that has no id.
  if (_part && level < maxLevel) {
    _upgrade->setId(type);
    TutorialContext* tut = TutorialContext::Instance();
    const bool gate = tut && tut->isTutorialSequenceFinished(TUTORIAL_GATE);
    // Only upgrades payable without topping up with premium currency are marked, and not before
    // the tutorial sequence is done.
    if (gate && PurchaseHelper::canAffordWithoutFillingUpWithPremium(cost)) {
      ApplicationContext* app = ApplicationContext::Instance();
      const int playerLevel = app && app->playerModel() ? app->playerModel()->level() : 0;
      // Level 3 blinks and level 4 gets the badge; without a player model the level counts as 0
      // and the button blinks.
      if (playerLevel < BADGE_FROM_LEVEL) _upgrade->enableBlinkAnimation();
      else _upgrade->showInfoBadge();
    }
  } else {
    _upgrade->setText(UILoca::text("button.maxedout"));
    _upgrade->disable();
  }
}

void CarUpgradePanel::lock() {
  if (_upgrade) _upgrade->disable();
}

void CarUpgradePanel::unlock() {
  // A row at its maximum stays disabled, even when the owner unlocks all rows together.
  if (_upgrade && _part && _part->level() < _part->maxLevel()) _upgrade->enable();
}

void CarUpgradePanel::onPartUpgraded(const std::string& type) {
  // The event reaches every row, so the type decides which one flickers.
  if (_part && _part->type() && *_part->type() == type && _label) _label->playUpgradeAnimation();
}

void CarUpgradePanel::dispose() {
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::CAR_PART_UPGRADED, this);
  if (_stripes) _stripes->dispose();
  KPanel::dispose();
  // Drops what the action captured; the button callback checks for an empty action.
  _action = nullptr;
  _upgrade.reset();
  _hint.reset();
  _label.reset();
  _stripes.reset();
}
