/*
 * Shows the player's level and name and runs the one-time rename. Model updates arrive through the
 * global event dispatcher and lead to refresh(), which copies name and level from the current
 * player model. A rename goes from the tap to the popup, through the length check to the server,
 * and the reply becomes the new player model. Popup and server both answer later, so their
 * callbacks check a weak token before they touch the view.
 */
#include "ui/hud/PlayerInfoView.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "serverapi/ServerAPI.h"
#include "ui/BackgroundHelper.h"
#include "ui/PointOnArrow.h"
#include "ui/ScaleHelper.h"
#include "ui/TapHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/animation/LikeAWaterDropAnimation.h"

namespace {
// 16-bit text units of a UTF-8 text: code points above U+FFFF count twice.
int utf16Length(const std::string& s) {
  // The lead byte of each character gives its length in bytes, so the text is walked without
  // decoding it. "é" has two bytes and counts 1; an emoji of four bytes counts 2. The text is
  // expected to be valid UTF-8.
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    n += len == 4 ? 2 : 1;
    i += len;
  }
  return n;
}
}  // namespace

PlayerInfoView::PlayerInfoView(double width, double height) : KPanel(width, height) {
  _background = BackgroundHelper::create9ScaleUIBackgroundPanel(width, height);
  addElement(_background, "left", "top");
  _star = std::make_shared<PlayerLevelStar>(height, height, 0);
  // The star starts at level 0 and gets the real level from refresh() below.
  addElement(_star, "left", "center", LayerContext::LAYOUT_PADDING, 0);
  _name = TextfieldFactory::getNormalTexfield(width, height);
  // Text and star lie on top of the box, and the name field is as large as the box; left
  // touchable, it could take the taps meant for the box.
  _name->setTouchable(false);
  addElement(_name, "center", "center");
  _tap = std::make_unique<TapHelper>(
      this, [] {}, [this] { onTapped(); });
  // Registered under this object as the key, which is how dispose() and the destructor find it
  // again. The handler holds a plain pointer, so it must be gone before the view is.
  GlobalEventDispatcher::Instance().addEventListener(PlayerModel::UPDATE, this,
                                                     [this](platform::Event&) { refresh(); });
  refresh();
}

PlayerInfoView::~PlayerInfoView() {
  *_alive = false;
  // Also done in dispose(); repeated here for a view destroyed without it.
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
}

void PlayerInfoView::refresh() {
  ApplicationContext* app = ApplicationContext::Instance();
  const PlayerModel* player = app ? app->playerModel().get() : nullptr;
  // With no model yet, the box keeps what it shows; a later update event fills it in.
  if (!player || !_name) return;
  _name->setText(player->playername().value_or(""));
  _star->setLevel(player->level());
}

// Counts text units, not bytes or visible characters: "abc" has 3 and fails, while two emoji
// outside the 16-bit range make 4 and pass.
bool PlayerInfoView::isAcceptableName(const std::string& utf8) {
  const int n = utf16Length(utf8);
  return !utf8.empty() && n >= MIN_NAME_LENGTH && n <= MAX_NAME_LENGTH;
}

void PlayerInfoView::onTapped() {
  ApplicationContext* app = ApplicationContext::Instance();
  const PlayerModel* player = app ? app->playerModel().get() : nullptr;
  // The model's flag is what limits renaming to once: when it is set, the tap ends here without a
  // popup.
  if (!player || player->namechanged()) return;
  if (!openNamePopup) {
    Logger::Log("PlayerInfoView: no name popup to show");
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  openNamePopup([this, alive](const std::string& text) {
    // The popup may outlive the box, and its text comes back unchecked. An unacceptable name is
    // dropped silently, and nothing is sent.
    if (alive.expired() || !isAcceptableName(text)) return;
    submitName(text);
  });
}

void PlayerInfoView::submitName(const std::string& utf8) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  std::weak_ptr<bool> alive = _alive;
  api->changePlayerName(utf8, [this, alive](const nlohmann::json& reply) {
    if (ApplicationContext* app = ApplicationContext::Instance())
      app->setPlayerModel(std::make_shared<PlayerModel>(reply));
    // The answered model is already in place by now, with or without this view. Only the refresh
    // and the end of the hint need the view itself.
    if (alive.expired()) return;
    refresh();
    disableBlinkAnimation();
  });
}

void PlayerInfoView::enableBlinkAnimation() {
  // The arrows double as the "is blinking" flag, so a second call changes nothing and
  // disableBlinkAnimation() knows whether there is anything to take down.
  if (_arrows) return;
  _arrows = std::make_unique<PointOnArrow>(this, 5);
  _pulse = BackgroundHelper::create9ScaleBackgroundPanel(_fixedWidth, _fixedHeight);
  // With the pivot in the middle, the panel is positioned by its centre, hence the half width and
  // half height below.
  ScaleHelper::setPivotToCenter(*_pulse);
  _pulse->setPosition(static_cast<float>(_fixedWidth / 2), static_cast<float>(_fixedHeight / 2));
  _pulse->setBlendMode(platform::BlendMode::Add);
  _pulse->setTouchable(false);
  addChild(_pulse);
  _pulseAnimation = std::make_unique<LikeAWaterDropAnimation>(_pulse, 1);
}

void PlayerInfoView::disableBlinkAnimation() {
  if (!_arrows) return;
  _arrows->dispose();
  _arrows.reset();
  // The animation works on the pulse panel, so it is stopped before the panel is removed and
  // disposed.
  if (_pulseAnimation) _pulseAnimation->dispose();
  _pulseAnimation.reset();
  if (_pulse) _pulse->removeFromParent(true);
  _pulse.reset();
}

void PlayerInfoView::dispose() {
  // Arrows and pulse are taken down while the panel and its children still exist, before the base
  // class disposes them.
  disableBlinkAnimation();
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
  if (_tap) _tap->dispose();
  _tap.reset();
  KPanel::dispose();
}
