/*
 * Stacks the screen's layers on one stage and decides what stands on top within them. The
 * constructor builds the layers and the stacking order, and setGameRenderer later swaps only the
 * game layer's output without disturbing that order. Overlays replace one another, while popups
 * wait in a list until the current one raises its close event, which leads through onPopupClosed
 * to the next. The window size must be set before init, because layers and centred views take it
 * when they are made.
 */
#include "context/LayerContext.h"

#include "core/logging/Logger.h"
#include "core/renderer/DownScaleBloomRenderer.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ActionTextfield.h"
#include "ui/InfoTextView.h"
#include "ui/UIHooks.h"
#include "ui/popup/IPopup.h"

void LayerContext::init(platform::DisplayObjectContainer* stage) {
  // The old context goes first, so its layers and renderer are off the stage before the new
  // constructor sets the shared render source and adds its own layers.
  if (!stage) Logger::LogCrash("LayerContext.init needs the display root's stage");
  _instance.reset();
  _instance = std::make_unique<LayerContext>(Token{}, stage);
  // The first renderer was made before the context was reachable; the
  // performance index of 1 replaces it, as at start-up.
  _instance->setPerformanceIndex(1);
}

// Existing layers are not resized here: makeLayer reads these values once, and later overlays and
// popups are placed by the new ones.
void LayerContext::setWindowSize(int width, int height) {
  WINDOW_WIDTH = width;
  WINDOW_HEIGHT = height;
  UILayout::WINDOW_WIDTH = width;
  UILayout::WINDOW_HEIGHT = height;
}

void LayerContext::destroyForTests() { _instance.reset(); }

std::shared_ptr<KPanel> LayerContext::makeLayer() const {
  return std::make_shared<KPanel>(WINDOW_WIDTH, WINDOW_HEIGHT);
}

LayerContext::LayerContext(Token, platform::DisplayObjectContainer* stage) : _stage(stage) {
  // The frame's "render" is raised on the display list's own stage, not on
  // the layers' root container: the renderers listen there.
  platform::EventDispatcher* renderSource = stage;
  if (stage && stage->stage()) renderSource = stage->stage();
  BaseRenderer::setRenderEventSource(renderSource);
  _layerGameNONEBG = makeLayer();
  _layerGameBG = makeLayer();
  _layerGame = makeLayer();
  _layerUI = makeLayer();
  _layerOverlay = makeLayer();
  _layerPopup = makeLayer();
  _layerParticle = makeLayer();
  _layerTutorial = makeLayer();
  _renderer = std::make_shared<BaseRenderer>(_layerGame);

  // The order of these calls is the drawing order, bottom first. The renderer's output stands in
  // for the game layer, which is why the game layer itself is not added here.
  _stage->addChild(_layerGameNONEBG);
  _stage->addChild(_layerGameBG);
  _stage->addChild(_renderer->renderTarget());
  _stage->addChild(_layerUI);
  _stage->addChild(_layerOverlay);
  _stage->addChild(_layerPopup);
  _stage->addChild(_layerParticle);
  _stage->addChild(_layerTutorial);

  _layerGameNONEBG->setBlendMode(platform::BlendMode::None);
  _layerGameNONEBG->setTouchable(false);
  _layerGameBG->setTouchable(false);
  _layerGame->setTouchable(false);
  _layerParticle->setTouchable(false);

  // A popup shown above the tutorial stays above what the tutorial adds
  // later (a new bubble and its window-wide tap area).
  _tutorialAdded = _layerTutorial->addEventListener(platform::DisplayEvents::ADDED, [this](platform::Event& e) {
    // A popup on the ordinary popup layer lies below the whole tutorial layer and needs no
    // reordering.
    if (!_currentPopup || _currentPopup->parent() != _layerTutorial.get()) return;
    auto* added = dynamic_cast<platform::DisplayObject*>(e.target);
    // Skips the popup's own arrival and anything added deeper inside a child, since only a direct
    // child of the tutorial layer can come to lie above the popup.
    if (!added || added == _currentPopup.get() || added->parent() != _layerTutorial.get()) return;
    _layerTutorial->setChildIndex(_currentPopup.get(), _layerTutorial->numChildren() - 1);
  });

  const float cx = static_cast<float>(WINDOW_WIDTH) / 2, cy = static_cast<float>(WINDOW_HEIGHT) / 2;
  _actionText = std::make_shared<ActionTextfield>();
  _actionText->setPosition(cx, cy);
  _layerPopup->addChild(_actionText);
  _infoText = std::make_shared<InfoTextView>();
  _infoText->setPosition(cx, cy);
  _layerPopup->addChild(_infoText);
}

void LayerContext::showActionMessage(std::shared_ptr<ActionTextFieldMessage> message) {
  _actionText->showMessage(std::move(message));
  raiseTextView(*_actionText);
}

// The newest text view stands above the other, but a shown popup stands
// above both: a race's trick and info texts never cover a popup's title or
// buttons.
void LayerContext::raiseTextView(platform::DisplayObject& view) {
  // With the children action text, info text, popup at 0, 1, 2, raising the action text gives
  // info, action at the end after the popup; the second move then yields info, action, popup.
  _layerPopup->setChildIndex(&view, _layerPopup->numChildren() - 1);
  if (_currentPopup && _currentPopup->parent() == _layerPopup.get())
    _layerPopup->setChildIndex(_currentPopup.get(), _layerPopup->numChildren() - 1);
}

void LayerContext::cancelActionMessage() { _actionText->cancel(); }

std::int32_t LayerContext::showInfoMessage(const std::string& message, std::uint32_t color, std::int32_t id) {
  raiseTextView(*_infoText);
  return _infoText->showText(message, color, id);
}

void LayerContext::clearInfoMessages() { _infoText->clear(); }

// The fade's completion callback and the tutorial listener both hold this context's plain pointer,
// so they are removed before the members go. The layers are shared objects and could outlive the
// context if someone else holds them.
LayerContext::~LayerContext() {
  auto& tweens = platform::TweenManager::instance();
  if (_overlayTween) tweens.remove(_overlayTween);
  if (_renderer) _renderer->dispose();
  if (_layerTutorial) _layerTutorial->removeEventListener(_tutorialAdded);
  for (auto* layer : {&_layerGameNONEBG, &_layerGameBG, &_layerGame, &_layerUI, &_layerOverlay, &_layerPopup,
                      &_layerParticle, &_layerTutorial})
    if (*layer) (*layer)->removeFromParent();
}

void LayerContext::setPerformanceIndex(int index) {
  if (index <= 0) {
    // Keeps an installed bloom renderer, so repeated calls with 0 or less do not rebuild it. The
    // pass-through branch has no such check and replaces the renderer each time.
    if (dynamic_cast<DownScaleBloomRenderer*>(_renderer.get())) return;
    setGameRenderer(std::make_shared<DownScaleBloomRenderer>(_layerGame, static_cast<float>(WINDOW_WIDTH),
                                                             static_cast<float>(WINDOW_HEIGHT)));
  } else {
    setGameRenderer(std::make_shared<BaseRenderer>(_layerGame));
  }
}

// Takes the old output off the stage and disposes its renderer before the new one is installed. A
// null renderer is accepted and leaves the game layer undrawn.
void LayerContext::setGameRenderer(std::shared_ptr<BaseRenderer> renderer) {
  if (_renderer) {
    if (auto out = _renderer->renderTarget()) _stage->removeChild(out.get());
    _renderer->dispose();
  }
  _renderer = std::move(renderer);
  if (!_renderer) return;
  platform::DisplayObjectPtr out = _renderer->renderTarget();
  if (!out) return;
  _stage->addChild(out);
  // addChild puts the output on top of everything, so it is moved down. With the two backgrounds
  // at 0 and 1 it lands at 2, just below the UI layer.
  _stage->setChildIndex(out.get(), _stage->getChildIndex(_layerGameBG.get()) + 1);
}

// Unlike setPerformanceIndex, this disposes the old renderer before the new one is constructed.
void LayerContext::resetGameRenderer() {
  if (_renderer) {
    if (auto out = _renderer->renderTarget()) out->removeFromParent();
    _renderer->dispose();
    _renderer.reset();
  }
  // The new pass-through renderer's output is the game layer itself; it
  // goes back in its place so the track world stays drawn.
  setGameRenderer(std::make_shared<BaseRenderer>(_layerGame));
}

void LayerContext::measureButton() {
  // A negative width means not measured yet. While the textures are missing it stays -1, which the
  // getters then return, and the next call tries again.
  if (_buttonWidth >= 0) return;
  TextureProvider* tp = TextureProvider::Instance();
  if (!tp) {
    Logger::Log("LayerContext: button size asked for before the textures are loaded");
    return;
  }
  platform::ImagePtr img = tp->getImage(AtlasID::RACING, "button");
  _buttonWidth = img->width();
  _buttonHeight = img->height();
}

double LayerContext::getButtonWidth() {
  measureButton();
  return _buttonWidth;
}

double LayerContext::getButtonHeight() {
  measureButton();
  return _buttonHeight;
}

// The tutorial layer is left alone, so it can still take touches while these three are off.
void LayerContext::toggleInteractable(bool active) {
  _layerUI->setTouchable(active);
  _layerOverlay->setTouchable(active);
  _layerPopup->setTouchable(active);
}

// Reads the UI layer only, as toggleInteractable switches it together with the other two.
bool LayerContext::isInteractable() const { return _layerUI->touchable(); }

// Closes the shown overlay first, so a null overlay just closes it. The new one is centred
// horizontally and stands on the bottom edge: 600 wide and 500 high in a 960 by 540 window gives x
// 180 and y 40.
void LayerContext::showOverlay(std::shared_ptr<IOverlay> overlay) {
  closeCurrentOverlay();
  if (!overlay) return;
  platform::DisplayObjectPtr obj = overlay->getDisplayObject();
  if (!obj) {
    Logger::Log("LayerContext.showOverlay: the overlay has no display object");
    return;
  }
  _overlay = overlay;
  _layerOverlay->addChild(obj);
  overlay->setX((static_cast<float>(WINDOW_WIDTH) - overlay->width()) * 0.5f);
  overlay->setY(static_cast<float>(WINDOW_HEIGHT) - overlay->height());
  obj->setAlpha(0);
  auto& tweens = platform::TweenManager::instance();
  if (_overlayTween) tweens.remove(_overlayTween);
  platform::Tween fade(obj.get(), OVERLAY_FADE_SECONDS);
  // The tween must not keep a closed overlay alive, so it holds weak references. Once the object
  // is gone the getter reports 1.0, the target value, and the setter does nothing.
  std::weak_ptr<platform::DisplayObject> weakObj = obj;
  fade.animate({[weakObj] {
                  auto o = weakObj.lock();
                  return o ? static_cast<double>(o->alpha()) : 1.0;
                },
                [weakObj](double v) {
                  if (auto o = weakObj.lock()) o->setAlpha(static_cast<float>(v));
                },
                1.0});
  std::weak_ptr<IOverlay> weakOverlay = overlay;
  fade.onComplete = [this, weakOverlay] {
    // Cleared before the callback, because onTransitionFinished may show another overlay, whose
    // new tween id would otherwise be overwritten with 0.
    _overlayTween = 0;
    if (auto o = weakOverlay.lock()) o->onTransitionFinished();
  };
  _overlayTween = tweens.add(std::move(fade));
}

void LayerContext::closeCurrentOverlay() {
  if (!_overlay || !_overlay->parent()) return;
  // The member is emptied before close runs, so code called from close already sees no current
  // overlay, and the local pointer keeps the object alive until close returns.
  std::shared_ptr<IOverlay> closing = std::move(_overlay);
  _overlay.reset();
  // Stops an unfinished fade, so onTransitionFinished is not called for an overlay closed early.
  if (_overlayTween) {
    platform::TweenManager::instance().remove(_overlayTween);
    _overlayTween = 0;
  }
  closing->close();
}

void LayerContext::showPopup(platform::DisplayObjectPtr popup) {
  if (!popup) return;
  if (!dynamic_cast<IPopup*>(popup.get())) {
    Logger::Log("LayerContext.showPopup: not a popup");
    return;
  }
  _popupQueue.push_back(std::move(popup));
  showNextPopup();
}

void LayerContext::showNextPopup() {
  if (_currentPopup || _popupQueue.empty()) return;
  // Takes the newest entry. If A is shown while B and then C are queued, C follows A and B comes
  // last.
  _currentPopup = _popupQueue.back();
  _popupQueue.pop_back();
  auto* p = dynamic_cast<IPopup*>(_currentPopup.get());
  (p->showsAboveTutorial() ? _layerTutorial : _layerPopup)->addChild(_currentPopup);
  _currentPopup->setX((static_cast<float>(WINDOW_WIDTH) - p->popupWidth()) * 0.5f);
  _currentPopup->setY((static_cast<float>(WINDOW_HEIGHT) - p->popupHeight()) * 0.5f);
  // The listener gets a plain pointer: a shared one stored in the popup's own listener would make
  // the popup own itself.
  platform::DisplayObject* raw = _currentPopup.get();
  _popupListener =
      _currentPopup->addEventListener(IPopup::POPUP_CLOSE, [this, raw](platform::Event&) { onPopupClosed(raw); });
}

void LayerContext::onPopupClosed(platform::DisplayObject* popup) {
  // Ignores a close event from anything but the current popup, so a repeated event cannot take
  // down its successor.
  if (!_currentPopup || _currentPopup.get() != popup) return;
  // The current slot is emptied before the popup is disposed, while the local pointer keeps it
  // alive during its own event. If something shows a popup meanwhile, the final showNextPopup
  // finds the slot taken and returns.
  platform::DisplayObjectPtr closing = std::move(_currentPopup);
  _currentPopup.reset();
  closing->removeEventListeners(IPopup::POPUP_CLOSE);
  closing->removeFromParent();
  closing->dispose();
  showNextPopup();
}

void LayerContext::closeCurrentPopup() {
  if (!_currentPopup) return;
  // Closing normally runs onPopupClosed, which drops the context's reference, so this copy keeps
  // the popup alive until close has returned. The slot is cleared by the close event and not here.
  platform::DisplayObjectPtr keep = _currentPopup;
  if (auto* p = dynamic_cast<IPopup*>(keep.get())) p->close();
}
