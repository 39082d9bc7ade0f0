/*
 * Celebrates a new player level and ties the effects to the popup's life. The constructor places
 * two pooled clips, still hidden, then the reward bar and a hint row for each thing the level
 * opens. When the appear animation ends, onTweenFinished shows and plays the clips and starts the
 * bar's particles. Closing sends the tutorial event once, and dispose hands the clips back to
 * their pool before the base dispose runs.
 */
#include "ui/popup/LevelUpPopup.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "model/InventoryItem.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "platform/display/DisplayObject.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KLabeledIcon.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/animation/LevelUpMovie.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/ResourceBar.h"
#include "ui/stateui/MainMenuUI.h"

namespace {
std::shared_ptr<LevelUpMovie> takeClip() {
  auto& pools = ObjectPoolProvider::Instance();
  // The pool is made on first use, so the popup does not depend on anyone having created it
  // before.
  if (!pools.hasPool(ObjectPoolID::ANIMATION_LEVELUP))
    pools.createNewPool<LevelUpMovie>(ObjectPoolID::ANIMATION_LEVELUP, false);
  return pools.getNextObjectFromPoolAs<LevelUpMovie>(ObjectPoolID::ANIMATION_LEVELUP);
}

bool newCarAt(int level) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return false;
  // The level must match exactly: a car with minLevel 5 is new at level 5 and no longer at 6.
  // Without a GameContext nothing counts as new.
  for (const auto& [id, car] : ctx->availableCarDefinitions())
    if (car && car->minLevel() == level) return true;
  return false;
}

// A shop item whose level lock ends at this level.
bool newItemAt(int level) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx || !ctx->availableItems()) return false;
  for (const auto& item : ctx->availableItems()->allItems())
    if (item && item->buyable() && item->availableAtLevel() == level) return true;
  return false;
}
}  // namespace

LevelUpPopup::LevelUpPopup(int newLevel, const Resources& reward)
    : KPopup(UILoca::text("levelup", {{"value", std::to_string(newLevel)}}), 0, 0, true) {
  const double w = _fixedWidth, h = _fixedHeight;
  if (PlayerHUD* hud = PlayerHUD::Instance())
    if (hud->hudParticles()) hud->hudParticles()->showXPGained();

  _left = takeClip();
  _right = takeClip();
  double clipsWidth = 0;
  if (_left) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*_left, 0.25 * w, 0.3 * h);
    _left->setScaleX(-_left->scaleX());  // mirrored: its right edge is at x
    _left->setBlendMode(platform::BlendMode::Add);
    _left->setVisible(false);
    // The mirrored clip reaches leftwards from its x, so x is its own width and its left edge
    // lands at 0: a clip 100 wide covers 0 to 100. The y centres it by hand; with h 400 and a clip
    // 120 high it is 140.
    _contentContainer->addElementPX(_left, _left->width(), (h - _left->height()) / 2);
    clipsWidth += _left->width();
  }
  if (_right) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*_right, 0.2 * w, 0.3 * h);
    _right->setBlendMode(platform::BlendMode::Add);
    _right->setVisible(false);
    addElement(_right, "right", "center");
    clipsWidth += _right->width();
  }

  const double buttonH =
      LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
  _bar = std::make_shared<ResourceBar>(0.6 * w, 0.14 * h, reward, true);
  addElement(_bar, "center", "bottom");

  TextureProvider* textures = TextureProvider::Instance();
  // The rows share the width the clips leave over. With w 1000 and clips of 250 and 200, rowW is
  // 0.8 * 550 = 440; a clip that is null adds nothing and the rows grow wider.
  const double rowW = 0.8 * (w - clipsWidth), rowH = 1.5 * buttonH;
  auto stack = std::make_shared<KPanel>();
  auto addRow = [&](const char* icon, const char* key) {
    auto row = std::make_shared<KLabeledIcon>(rowW, rowH, textures->getImage(AtlasID::UI, icon), UILoca::text(key), 30,
                                              "right", LayerContext::LAYOUT_PADDING);
    auto back = BackgroundHelper::create9ScaleUIBackgroundPanel(rowW, rowH);
    // _rows still counts only the earlier rows here, so the first sits at 0 and the second at
    // rowH. The push_back has to stay after this line. The background is added before its row so
    // that it lies behind the text.
    back->setY(static_cast<float>(_rows.size() * rowH));
    row->setY(back->y());
    stack->addChild(back);
    stack->addChild(row);
    _rows.push_back(row);
  };
  // Only what this level really opens: the own track comes at its level, and
  // from the next one on each level lets it grow by a segment.
  if (newCarAt(newLevel)) addRow("cars", "newcaravailable");
  if (newItemAt(newLevel)) addRow("gadgets", "newitemsavailable");
  // At most one of the two track rows appears: the first at MY_TRACK_LEVEL itself, the second
  // above it, and neither below it.
  if (newLevel == MainMenuUI::MY_TRACK_LEVEL) addRow("tracklength", "owntrackopen");
  if (newLevel > MainMenuUI::MY_TRACK_LEVEL) addRow("tracklength", "trackcanbeupgraded");
  addElement(stack, "center", "center");

  initFullscreenClose();
}

void LevelUpPopup::onTweenFinished() {
  // The clips wait until now so that the bursts do not run while the content is still popping in.
  for (const auto& clip : {_left, _right}) {
    if (!clip) continue;
    clip->setVisible(true);
    clip->play();
  }
  if (_bar) _bar->triggerParticles(1);
}

void LevelUpPopup::close(std::any data) {
  if (_closed) return;
  // Set before the base close, so a listener of "POPUP_CLOSE" that closes again returns at once
  // and the tutorial event goes out a single time.
  _closed = true;
  KPopup::close(std::move(data));
  // The number comes from the player model, not from the constructor's newLevel. Without an
  // application or a player model the event name ends in 0.
  int level = 0;
  if (ApplicationContext* app = ApplicationContext::Instance())
    if (app->playerModel()) level = app->playerModel()->level();
  GlobalEventDispatcher::Instance().dispatchEventWith(std::string(TUTORIAL_PLAYER_LEVEL) + std::to_string(level));
}

void LevelUpPopup::dispose() {
  if (isDisposed()) return;
  // The clips belong to the pool, so they leave the display tree before the base dispose, and the
  // flag lets them go back only once.
  if (!_clipsReleased) {
    _clipsReleased = true;
    for (const auto& clip : {_left, _right}) {
      if (!clip) continue;
      clip->removeFromParent();
      ObjectPoolProvider::Instance().freeObjectFromPool(clip.get());
    }
  }
  if (_bar && !_bar->isDisposed()) _bar->dispose();
  KPopup::dispose();
}
