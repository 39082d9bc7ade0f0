/*
 * Builds the common frame of popups: a window-wide backdrop and, above it, a content container
 * holding panel, title, close button and whatever derived popups add through addElement and the
 * button methods. The first time it reaches the stage, the container fades and bounces in while
 * the backdrop stays still. close only announces the closing through events; releasing is left to
 * dispose. Tweens and listeners capture raw pointers, so they are removed when the popup goes.
 */
#include "ui/popup/KPopup.h"

#include <algorithm>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "platform/display/DisplayEvents.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
// Zero or a negative size means "use the default".
double orDefault(double value, double fallback) { return value > 0 ? value : fallback; }
}  // namespace

// The TextureProvider has to be set up before a popup is made, as its images are fetched right
// here.
KPopup::KPopup(const std::string& title, double width, double height, bool showCloseButton)
    : KPanel(orDefault(width, DEFAULT_WIDTH * LayerContext::WINDOW_WIDTH),
             orDefault(height, DEFAULT_HEIGHT * LayerContext::WINDOW_HEIGHT)) {
  const double w = _fixedWidth, h = _fixedHeight;
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;

  _backdrop = TextureProvider::Instance()->getImage(AtlasID::RACING, "blurredbackground");
  _backdrop->setWidth(static_cast<float>(W));
  _backdrop->setHeight(static_cast<float>(H));
  _backdrop->setAlpha(0.8f);
  // In the popup's own coordinates, centred on the popup: with w = 600 and W = 1000 it starts at
  // -200 and so covers the window when the popup stands in its middle.
  _backdrop->setPosition(static_cast<float>((w - W) / 2), static_cast<float>((h - H) / 2));
  _backdrop->setTouchable(true);
  addChild(_backdrop);

  _contentContainer = std::make_shared<KPanel>(w, h);
  // With the pivot in the centre the appearing content grows from its middle, and the position
  // must then be the centre, not the corner.
  ScaleHelper::setPivotToCenter(*_contentContainer);
  _contentContainer->setPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
  addChild(_contentContainer);

  // Added before title and buttons so that it lies behind them.
  initBackgroundPanel(w, h);

  if (showCloseButton) {
    auto face = TextureProvider::Instance()->getImage(AtlasID::RACING, "close");
    face->setScale(face->scaleX() * 0.5f);
    _closeButton = std::make_shared<KButton>(
        "", 0, [this](KButton& b) { close(std::any(&b)); }, nullptr, face);
  }
  double titleHeight =
      LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
  // A few units below the panel's top frame and clear of the close button in
  // its corner (as far from the other side), so a long title keeps off both;
  // what stands under the title keeps its place.
  const double side = _closeButton ? _closeButton->width() : TITLE_INSET;
  // With w = 500 and a close button 40 wide, the title gets 420. The lower bound of 1 keeps the
  // width valid on a very narrow popup.
  _title = TextfieldFactory::getWhiteTexfield(std::max(1.0, w - 2 * side), titleHeight - TITLE_INSET, 30);
  _title->setText(title);
  _title->setTouchable(false);
  _contentContainer->addElement(_title, "center", "top", 0, TITLE_INSET);
  if (_closeButton) _contentContainer->addElementPX(_closeButton, w - _closeButton->width(), 0);

  _stageListener =
      addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

// The tween's functions hold bare pointers to the container and to this popup, so it must not run
// on after either is gone, even when dispose was not called.
KPopup::~KPopup() { platform::TweenManager::instance().removeTweens(_contentContainer.get()); }

void KPopup::initBackgroundPanel(double width, double height) {
  _panel = BackgroundHelper::create9ScaleUIBackgroundPanel(width, height);
  _contentContainer->addElement(_panel, "center", "center");
}

void KPopup::onAddedToStage() {
  if (_appeared || !_contentContainer) return;
  // The pop-in runs once; being put on the stage again does not repeat it.
  _appeared = true;
  KPanel* content = _contentContainer.get();
  content->setAlpha(0);
  content->setScale(0.5f);
  platform::Tween pop(content, APPEAR_SECONDS, platform::easing::easeOutBounce);
  pop.animate({[content] { return static_cast<double>(content->alpha()); },
               [content](double v) { content->setAlpha(static_cast<float>(v)); }, 1.0});
  pop.animate({[content] { return static_cast<double>(content->scaleX()); },
               [content](double v) { content->setScale(static_cast<float>(v)); }, 1.0});
  pop.onComplete = [this] { onTweenFinished(); };
  platform::TweenManager::instance().add(std::move(pop));
}

// Added objects go into the content container, so they take part in the pop-in. Something that
// should not has to be added with addChild on the popup itself.
void KPopup::addElement(const platform::DisplayObjectPtr& object, const std::string& hAlign, const std::string& vAlign,
                        double paddingX, double paddingY) {
  if (_contentContainer) _contentContainer->addElement(object, hAlign, vAlign, paddingX, paddingY);
}

void KPopup::addElementWithDefaultPadding(const platform::DisplayObjectPtr& object, const std::string& hAlign,
                                          const std::string& vAlign) {
  if (_contentContainer) _contentContainer->addElementWithDefaultPadding(object, hAlign, vAlign);
}

void KPopup::addElementNextToElement(const platform::DisplayObjectPtr& object, const platform::DisplayObject& other,
                                     const std::string& hAlign, const std::string& vAlign, double paddingX,
                                     double paddingY) {
  if (_contentContainer) _contentContainer->addElementNextToElement(object, other, hAlign, vAlign, paddingX, paddingY);
}

// Returns null when the popup already has its full number of buttons, so a caller that uses the
// result must stay within the limit.
KButtonPtr KPopup::addButton(const std::string& buttonText, KButton::Callback callback, std::any data,
                             platform::DisplayObjectPtr icon) {
  if (_buttons.size() >= MAX_BUTTONS || !_contentContainer) {
    Logger::Log("Can't add more buttons than 3");
    return nullptr;
  }
  auto button = std::make_shared<KButton>(buttonText, 0xFFFFFF, std::move(callback), std::move(icon));
  button->setData(std::move(data));
  _buttons.push_back(button);
  layoutButtons();
  return button;
}

void KPopup::addCustomButton(const KButtonPtr& button) {
  if (!button) return;
  if (_buttons.size() >= MAX_BUTTONS || !_contentContainer) {
    Logger::Log("Can't add more buttons than 3");
    return;
  }
  _buttons.push_back(button);
  layoutButtons();
}

// The first button's height, or 0 before one is added; callers placing things above the buttons
// must add the buttons first.
double KPopup::getButtonHeight() const { return _buttons.empty() ? 0 : _buttons.front()->height(); }

// Runs after each added button and places all of them anew, since the places depend on the count.
// One stands in the centre, two meet at the centre line, and with three the first one added is on
// the right and the last on the left.
void KPopup::layoutButtons() {
  const std::size_t n = _buttons.size();
  if (n == 1) {
    auto& b = _buttons[0];
    _contentContainer->addElement(b, "center", "bottom", 0, 0.4 * b->height());
  } else if (n == 2) {
    auto& a = _buttons[0];
    auto& b = _buttons[1];
    _contentContainer->addElement(a, "center", "bottom", -a->width() / 2, 0.4 * a->height());
    _contentContainer->addElement(b, "center", "bottom", b->width() / 2, 0.4 * b->height());
  } else if (n == 3) {
    const double pad = 0.4 * _buttons[0]->height();
    _contentContainer->addElement(_buttons[0], "right", "bottom", 0, pad);
    _contentContainer->addElement(_buttons[1], "center", "bottom", 0, pad);
    _contentContainer->addElement(_buttons[2], "left", "bottom", 0, pad);
  }
}

// Listens on the whole stage, so it needs one to exist, and does nothing without it or when called
// a second time.
void KPopup::initFullscreenClose() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers || !layers->stage() || _fullscreenClose) return;
  _fullscreenClose = std::make_unique<ButtonHelper>(layers->stage());
  _fullscreenClose->setData(1);
  _fullscreenClose->setEndTouchCallback([this](const std::any&) { close(std::any(1)); });
}

// The data is not used here. POPUP_CLOSE goes out last, because a listener may dispose the popup
// in response; overriding methods should likewise finish their own work before calling this.
void KPopup::close(std::any) {
  GlobalEventDispatcher::Instance().dispatchEventWith(TUTORIAL_POPUP_CLOSE);
  dispatchEventWith(IPopup::POPUP_CLOSE);
}

void KPopup::dispose() {
  // Its own flag, so that a repeated call does not release the parts twice.
  if (_released) return;
  _released = true;
  KPanel::dispose();
  removeEventListener(_stageListener);
  if (_contentContainer) platform::TweenManager::instance().removeTweens(_contentContainer.get());
  for (auto& b : _buttons)
    if (!b->isDisposed()) b->dispose();
  _buttons.clear();
  // Parts that the panel's disposal already reached are skipped, as is the close button of a popup
  // made without one.
  for (platform::DisplayObject* o :
       {static_cast<platform::DisplayObject*>(_panel.get()),
        static_cast<platform::DisplayObject*>(_contentContainer.get()), _backdrop.get(),
        static_cast<platform::DisplayObject*>(_closeButton.get()), static_cast<platform::DisplayObject*>(_title.get())})
    if (o && !o->isDisposed()) o->dispose();
  // The helper is attached to the stage and not to this popup, so disposing the children does not
  // end it, and its callback would still point here.
  if (_fullscreenClose) {
    _fullscreenClose->dispose();
    _fullscreenClose.reset();
  }
}
