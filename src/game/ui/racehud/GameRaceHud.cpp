/*
 * Puts the clock and the pause button on the UI layer and passes the rest on to RaceUI and
 * GravityDirectionUI. The clock lives as long as this object and is only hidden by close(), while
 * the pause button is made by create() and dropped by close(). The button and the back key both
 * end in pause(), which sends the transition last given to offerPause().
 */
#include "ui/racehud/GameRaceHud.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/racehud/GravityDirectionUI.h"
#include "ui/racehud/RaceUI.h"

namespace {
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
}  // namespace

GameRaceHud::GameRaceHud() {
  _clock = std::make_shared<RaceClockView>();
  _clock->setPosition(static_cast<float>((UILayout::WINDOW_WIDTH - _clock->width()) / 2), 0);
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_clock);
}

GameRaceHud::~GameRaceHud() {
  // Releases the back key, whose callback captures this.
  close();
  if (_clock) {
    _clock->removeFromParent(true);
    _clock.reset();
  }
}

void GameRaceHud::create(const std::map<std::string, int>& items) {
  RaceUI::create(&items);
  GravityDirectionUI::create();
  // A repeated create() keeps the button it has.
  if (!_pause) {
    auto icon = TextureProvider::Instance()->getImage(AtlasID::RACING, "pause");
    auto face = TextureProvider::Instance()->getImage(AtlasID::RACING, "button_mini");
    _pause = std::make_shared<KButton>(
        "", 0xFFFFFF, [this](KButton&) { pause(); }, icon, face);
    _pause->setId(PAUSE_BUTTON_ID);
    _pause->setPosition(static_cast<float>(UILayout::LAYOUT_PADDING), static_cast<float>(UILayout::LAYOUT_PADDING));
    // Hidden until offerPause() shows it, so that call has to come after create().
    _pause->setVisible(false);
    if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_pause);
  }
}

void GameRaceHud::toggleVisible(bool visible) { RaceUI::toggleVisible(visible); }

void GameRaceHud::offerPause(const std::string& transition, bool showButton) {
  _pauseTransition = transition;
  // An empty transition withdraws the pause altogether; a transition with showButton false leaves
  // the back key as the only way to pause.
  if (_pause) _pause->setVisible(!transition.empty() && showButton);
  if (AndroidBackButtonHandler* keys = backKey()) {
    if (transition.empty()) {
      keys->clearCustomBackbuttonCB(this);
    } else {
      keys->setCustomBackbuttonCB([this] { pause(); }, this);
    }
  }
}

void GameRaceHud::pause() {
  if (_pauseTransition.empty()) return;
  // Copied because offerPause("") empties the member before the request is sent. That also makes a
  // second tap return at the check above.
  const std::string transition = _pauseTransition;
  // The pause state takes the back key over through its popup.
  offerPause("");
  StateMachineDispatcher::Instance().sendSwitchStateRequest(transition);
}

void GameRaceHud::close() {
  offerPause("");
  if (_pause) _pause->removeFromParent(true);
  _pause.reset();
  RaceUI::close();
  GravityDirectionUI::close();
  if (_clock) {
    // The clock outlives close(), so its warning has to be stopped as well as hidden.
    _clock->stopWarning();
    _clock->setVisible(false);
  }
}
