/*
 * Passes gravity events from the global dispatcher to the arrow notice on one shared panel. The
 * constructor subscribes with this as the key and dispose unsubscribes, while create and close put
 * the panel on the UI layer and take it off.
 */
#include "ui/racehud/GravityDirectionUI.h"

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "ui/UIHooks.h"

void GravityDirectionUI::create() {
  if (_instance) return;
  _instance = std::make_shared<GravityDirectionUI>();
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
}

void GravityDirectionUI::close() {
  if (!_instance) return;
  // instance() is already null while the panel is being removed, and the local pointer keeps it
  // alive until then.
  auto ui = std::move(_instance);
  ui->removeFromParent(true);
}

GravityDirectionUI::GravityDirectionUI() : KPanel(UILayout::WINDOW_WIDTH, UILayout::WINDOW_HEIGHT) {
  setTouchable(false);
  _arrow = std::make_shared<GravityArrow>(UILayout::WINDOW_WIDTH / 2, UILayout::WINDOW_HEIGHT / 2);
  // Half the window's size at a quarter's offset is centred: it spans W/4 to 3W/4.
  _arrow->setPosition(static_cast<float>(UILayout::WINDOW_WIDTH / 4), static_cast<float>(UILayout::WINDOW_HEIGHT / 4));
  addChild(_arrow);
  GlobalEventDispatcher::Instance().addEventListener(GRAVITY_UPDATE, this, [this](platform::Event& e) {
    // The pointer form of any_cast gives null for other data instead of throwing.
    if (const auto* v = std::any_cast<Vec2>(&e.data); v && _arrow) _arrow->showDirection(*v);
  });
  _listening = true;
}

GravityDirectionUI::~GravityDirectionUI() { dispose(); }

void GravityDirectionUI::dispose() {
  // The destructor calls dispose again; the flag keeps the listener from being removed twice.
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(GRAVITY_UPDATE, this);
  _listening = false;
  _arrow.reset();
  KPanel::dispose();
}
