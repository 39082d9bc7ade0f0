/*
 * Takes over the HUD back button on construction and restores its earlier state on disposal.
 * Closing runs the callback, detaches the panel and then disposes it.
 */
#include "ui/overlay/BasicOverlay.h"

#include "ui/BackgroundHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/list/VerticalDirectionList.h"

BasicOverlay::BasicOverlay(double width, double height, std::function<void()> closeCB)
    : KPanel(width, height), _closeCB(std::move(closeCB)) {
  addElement(BackgroundHelper::create9ScaleBackgroundPanel(width, height, "panelblue"), "center", "center");
  if (PlayerHUD* hud = PlayerHUD::Instance()) {
    _oldBackButtonState = hud->initBackButton(UILoca::text("button.close"), [this](KButton&) { close(); });
  }
}

BasicOverlay::~BasicOverlay() = default;

void BasicOverlay::close(std::any) {
  if (_closing || isDisposed()) return;
  // Set before the callback, so a close() from inside it returns at once.
  _closing = true;
  // The object may only be held by its parent: keep it alive to the end.
  auto self = shared_from_this();
  auto cb = std::move(_closeCB);
  _closeCB = nullptr;
  if (cb) cb();
  if (KPanel::parent()) removeFromParent();
  dispose();
}

void BasicOverlay::dispose() {
  // A repeated call would restore from the emptied state and switch off a button that someone else
  // may own by then.
  if (isDisposed()) return;
  KPanel::dispose();
  if (PlayerHUD* hud = PlayerHUD::Instance()) {
    hud->initBackButton(_oldBackButtonState.text, _oldBackButtonState.cb);
    // No saved text means there was no earlier button to show again.
    if (!_oldBackButtonState.text) hud->toggleBackButton(false);
  }
  _oldBackButtonState = {};
}
