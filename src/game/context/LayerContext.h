#pragma once
#include <any>
#include <memory>
#include <vector>

#include "context/IOverlay.h"
#include "core/renderer/BaseRenderer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "ui/KPanel.h"
#include "platform/tween/Tween.h"
#include "ui/ActionTextFieldMessage.h"

class ActionTextfield;
class InfoTextView;

// The stacking of everything on screen: eight full-window layers in a fixed
// order on the display root's stage, the game layer shown through an
// exchangeable renderer, one overlay at a time and the popup queue (one
// popup at a time, the most recently queued next). Also the logical window
// size and the layout constants every widget sizes itself by.
//
// Layers, bottom to top: opaque background (drawn without blending),
// background, the renderer's output for the game layer, UI, overlay,
// popups, particles, tutorial. Only UI, overlay, popups and tutorial take
// touches; the game layer only when the track editor makes it.
class LayerContext {
 public:
  static inline int WINDOW_WIDTH = 0;   // stage units; set by the entry on every resize
  static inline int WINDOW_HEIGHT = 0;  // 960 / aspect ratio, truncated
  static constexpr double LAYOUT_PADDING = 13;
  static constexpr double LAYOUT_PADDING_X2 = 26;
  static constexpr int ANIMATION_UPDATE_INTERVAL = 16;  // ms, widget animation timers
  static constexpr double OVERLAY_FADE_SECONDS = 0.66;

  // The entry publishes the logical window size here (also for the widgets).
  static void setWindowSize(int width, int height);

  // Makes the one context on the display root's stage; a new call makes a
  // new context (the old one's layers are taken off the stage).
  static void init(platform::DisplayObjectContainer* stage);
  static LayerContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~LayerContext();

  const std::shared_ptr<KPanel>& layerGameNONEBG() const { return _layerGameNONEBG; }
  const std::shared_ptr<KPanel>& layerGameBG() const { return _layerGameBG; }
  const std::shared_ptr<KPanel>& layerGame() const { return _layerGame; }
  const std::shared_ptr<KPanel>& layerUI() const { return _layerUI; }
  const std::shared_ptr<KPanel>& layerOverlay() const { return _layerOverlay; }
  const std::shared_ptr<KPanel>& layerParticle() const { return _layerParticle; }
  const std::shared_ptr<KPanel>& layerTutorial() const { return _layerTutorial; }
  platform::DisplayObjectContainer* stage() const { return _stage; }

  // 0 or below: the bloom renderer (kept when one is installed already);
  // above 0: a new pass-through renderer.
  void setPerformanceIndex(int index);
  // The renderer's output goes directly above the background layer.
  void setGameRenderer(std::shared_ptr<BaseRenderer> renderer);
  // A new pass-through renderer, its output on the stage in the game
  // layer's place, so the game layer stays drawn.
  void resetGameRenderer();
  const std::shared_ptr<BaseRenderer>& gameRenderer() const { return _renderer; }

  // The standard button image's size, measured once.
  double getButtonWidth();
  double getButtonHeight();

  // Whether the UI, overlay and popup layers take touches (all three).
  void toggleInteractable(bool active);
  bool isInteractable() const;

  // The two centre-screen text views on the popup layer; the one in use is
  // moved to the top of that layer first, so texts show above a popup.
  void showActionMessage(std::shared_ptr<ActionTextFieldMessage> message);
  void cancelActionMessage();
  // id -1 asks for a new line; another id reuses that line while it shows.
  std::int32_t showInfoMessage(const std::string& message, std::uint32_t color, std::int32_t id = -1);
  // Takes every info line off the screen at once.
  void clearInfoMessages();
  const std::shared_ptr<ActionTextfield>& actionTextView() const { return _actionText; }
  const std::shared_ptr<InfoTextView>& infoTextView() const { return _infoText; }

  void showOverlay(std::shared_ptr<IOverlay> overlay);
  void closeCurrentOverlay();
  const std::shared_ptr<IOverlay>& getCurrentOverlay() const { return _overlay; }

  // popup: a display object that also is an IPopup (KPopup and its kinds).
  // It is shown on the popup layer, or on top of the tutorial layer when it
  // asks for that (the quit question), where it takes touches even while the
  // tutorial has turned the other layers' touches off.
  void showPopup(platform::DisplayObjectPtr popup);
  bool isShowingPopup() const { return _currentPopup != nullptr; }
  void closeCurrentPopup();
  const platform::DisplayObjectPtr& currentPopup() const { return _currentPopup; }
  std::size_t queuedPopupCount() const { return _popupQueue.size(); }
  // The popup layer is reached only through the popup operations; tests and
  // the text views look at it.
  const std::shared_ptr<KPanel>& popupLayer() const { return _layerPopup; }

 private:
  struct Token {};

 public:
  LayerContext(Token, platform::DisplayObjectContainer* stage);

 private:
  void measureButton();
  void raiseTextView(platform::DisplayObject& view);
  void showNextPopup();
  void onPopupClosed(platform::DisplayObject* popup);
  std::shared_ptr<KPanel> makeLayer() const;

  static inline std::unique_ptr<LayerContext> _instance;

  platform::DisplayObjectContainer* _stage;
  std::shared_ptr<KPanel> _layerGameNONEBG, _layerGameBG, _layerGame, _layerUI, _layerOverlay, _layerPopup,
      _layerParticle, _layerTutorial;
  std::shared_ptr<BaseRenderer> _renderer;
  double _buttonWidth = -1, _buttonHeight = -1;
  std::vector<platform::DisplayObjectPtr> _popupQueue;
  platform::DisplayObjectPtr _currentPopup;
  platform::ListenerId _popupListener = 0;
  platform::ListenerId _tutorialAdded = 0;
  std::shared_ptr<IOverlay> _overlay;
  platform::TweenId _overlayTween = 0;
  std::shared_ptr<ActionTextfield> _actionText;
  std::shared_ptr<InfoTextView> _infoText;
};
