/*
 * Shows the race's collected gold by polling CollectMoneyHelper on each update cycle. The view
 * registers itself in its constructor and must unregister before it goes, which dispose() does,
 * also when called from the destructor.
 */
#include "ui/racehud/CollectedMoneyView.h"

#include "context/UpdateCycleHook.h"
#include "core/localisation/LocaProvider.h"
#include "helper/CollectMoneyHelper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"

CollectedMoneyView::CollectedMoneyView() {
  TextureProvider& tp = *TextureProvider::Instance();
  auto panel = tp.getImage(AtlasID::RACING, "collectedpanel");
  const double w = 0.2 * UILayout::WINDOW_WIDTH, h = 0.11 * UILayout::WINDOW_HEIGHT;
  panel->setWidth(static_cast<float>(w));
  panel->setHeight(static_cast<float>(h));
  _fixedWidth = w;
  _fixedHeight = h;
  addElement(panel, "right", "top");
  _label = std::make_shared<KLabeledIcon>(0.8 * w, h, tp.getImage(AtlasID::RACING, "coin_soft"), "0", 30);
  addElement(_label, "center", "center");
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

CollectedMoneyView::~CollectedMoneyView() { dispose(); }

// Empty once dispose() has dropped the label.
std::string CollectedMoneyView::shownText() const { return _label ? _label->text()->text() : ""; }

void CollectedMoneyView::update(double) {
  const int gold = CollectMoneyHelper::Instance().gold();
  // _last starts at 0 and the label at "0", so nothing is rebuilt until the first coin. After
  // dispose() the missing label ends the update here.
  if (gold == _last || !_label) return;
  _last = gold;
  LocaProvider* loca = LocaProvider::Instance();
  // Without a LocaProvider the plain digits are shown.
  _label->setText(loca ? loca->formatNumber(gold, false) : std::to_string(gold));
}

void CollectedMoneyView::dispose() {
  // Only a view that found an update cycle at construction has to unregister, and only once.
  if (_registered) {
    if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
    _registered = false;
  }
  _label.reset();
  KPanel::dispose();
}
