/*
 * Runs a drawer that slides sideways with its show button. construct makes the button and the
 * outside-tap detector, initContent then builds the panel and fits it to the window, and
 * toggleView flips the open state and tweens x towards targetX. At most one slide is tracked, in
 * _slide, and it is stopped before the content is rebuilt, the direction changes or the drawer
 * goes away.
 */
#include "ui/SlideInPanel.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"

SlideInPanel::SlideInPanel(std::string tutorialId) : _tutorialId(std::move(tutorialId)) {}

// The slide's functions capture this, so it must not outlive the drawer even if dispose was never
// called.
SlideInPanel::~SlideInPanel() { stopSlide(); }

void SlideInPanel::construct() {
  if (_constructed) return;
  _constructed = true;
  _showButton = getShowButton();
  _fixedWidth = _showButton->width();
  _fixedHeight = _showButton->height();
  _showButton->setPosition(0, 0);
  addChild(_showButton);
  updateButton();
  // The begin and end handlers are empty: the helper serves only to notice taps outside the
  // drawer.
  _tap = std::make_unique<TapHelper>(
      this, [] {}, [] {});
}

KButtonPtr SlideInPanel::getShowButton() {
  // On a repeated call the old button is disposed, but the new one is only returned: the caller
  // must store it and add it.
  if (_showButton) _showButton->removeFromParent(true);
  auto button = std::make_shared<KButton>(
      "", 0, [this](KButton& b) { toggleView(std::any(&b)); }, getShowButtonIcon(),
      TextureProvider::Instance()->getImage(AtlasID::UI, "button_mini"));
  button->setId(_tutorialId);
  return button;
}

platform::DisplayObjectPtr SlideInPanel::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::RACING, "arrow_right");
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

// Open, the drawer moves right by the content's shown width, 300 at scale 0.8 giving 240, which
// cancels the content's negative x.
double SlideInPanel::targetX() const { return _isVisible && _content ? _content->width() * _content->scaleX() : 0; }

void SlideInPanel::stopSlide() {
  if (_slide) platform::TweenManager::instance().remove(_slide);
  _slide = 0;
}

void SlideInPanel::initContent(double contentWidth, double contentHeight, double yOffset) {
  stopSlide();
  if (_content) _content->removeFromParent(true);
  _yOffset = yOffset;
  _content = std::make_shared<KPanel>(contentWidth, contentHeight);
  const double buttonH = _showButton ? _showButton->height() : 0;
  double y = (buttonH - contentHeight) / 2 + yOffset;
  // The drawer opens between the top bar and the window's bottom edge: it
  // is moved into that band, and set smaller where it is taller than it.
  double scale = 1;
  // Fitting needs a place on the screen, so without a parent the content keeps full size, centred
  // on the button plus yOffset.
  if (parent()) {
    const double top = PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0;
    const double bottom = UILayout::WINDOW_HEIGHT;
    const double band = bottom - top;
    // With top 60 and bottom 640 the band is 580, so content 725 high gets scale 0.8 and fills it
    // exactly.
    if (band > 0 && contentHeight > band) scale = band / contentHeight;
    const double originY = localToGlobal({0, 0}).y;
    const double shownH = contentHeight * scale;
    const double globalY = std::clamp(originY + (buttonH - shownH) / 2 + yOffset, top, bottom - shownH);
    // The clamp worked in global coordinates; subtracting the origin brings y back to the drawer's
    // own.
    y = globalY - originY;
  }
  _content->setScale(static_cast<float>(scale));
  _content->setPosition(static_cast<float>(-contentWidth * scale), static_cast<float>(y));
  addChild(_content);
  setX(static_cast<float>(targetX()));
  _content->setVisible(false);
}

void SlideInPanel::toggleView(std::any) {
  if (!_content) {
    // Mended: nothing to slide before init has built the content.
    Logger::Log("SlideInPanel: toggled before init, tap ignored:", _tutorialId);
    return;
  }
  _isVisible = !_isVisible;
  // Runs on closing as well as opening, after the state has changed, so the callback can ask
  // isOpen().
  if (_openedCB) _openedCB(*this);
  if (_isVisible) {
    _content->setVisible(true);
    TutorialContext* tut = TutorialContext::Instance();
    // Until the quests tutorial sequence is finished, a tap elsewhere does not close the drawer.
    if (_tap && tut && tut->isTutorialSequenceFinished(QUESTS_SEQUENCE)) {
      _tap->setOnAnythingButMe([this] {
        if (_isVisible) toggleView();
      });
    }
  } else if (_tap) {
    // This may run from within the outside handler itself; TapHelper calls a copy, so clearing it
    // does not destroy the running function.
    _tap->setOnAnythingButMe({});
  }
  // The new slide starts from the current x, so a tap in mid-slide turns the drawer round without
  // a jump.
  stopSlide();
  platform::Tween slide(this, SLIDE_SECONDS, platform::easing::easeOutQuad);
  slide.animate(
      {[this] { return static_cast<double>(x()); }, [this](double v) { setX(static_cast<float>(v)); }, targetX()});
  const bool closing = !_isVisible;
  // Content is hidden only once it has slid out. Clearing _slide keeps a later stopSlide from
  // removing a finished tween's id.
  slide.onComplete = [this, closing] {
    _slide = 0;
    if (closing && _content) _content->setVisible(false);
  };
  _slide = platform::TweenManager::instance().add(std::move(slide));
}

void SlideInPanel::dispose() {
  stopSlide();
  KPanel::dispose();
  if (_tap) _tap->dispose();
  _tap.reset();
  _showButton.reset();
  _content.reset();
  _openedCB = nullptr;
}
