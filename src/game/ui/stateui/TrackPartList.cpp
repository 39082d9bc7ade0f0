/*
 * Lets the player browse the buildable track parts by tier and buy one for a given segment.
 * tiers() supplies the tabs, and showTier() refills the card row from partsOfTier(). A card's
 * button leads to buy(), which hands the part id to PurchaseHelper and closes the list in a
 * delayed call; a tap outside closes it too. Both ways end in dispose(), which does its work once
 * and reports to the close callback last.
 */
#include "ui/stateui/TrackPartList.h"

#include <algorithm>
#include <set>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "displayextension/TrackMeshPools.h"
#include "model/TrackSegmentDefinition.h"
#include "helper/PurchaseHelper.h"
#include "model/BuildableTrackPart.h"
#include "platform/tween/TweenManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KButton.h"
#include "ui/TapHelper.h"
#include "ui/UIHooks.h"
#include "ui/list/HorizontalDirectionList.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/stateui/TrackpartPanel.h"

namespace {
// A borrowed pointer into the game context. It is null without a context or catalogue, and the
// lists built from it are then empty.
const BuildableTrackPart::Catalogue* catalogue() {
  GameContext* ctx = GameContext::Instance();
  return ctx && ctx->buildableTrackParts() ? ctx->buildableTrackParts().get() : nullptr;
}
}  // namespace

// Adds up the free meshes of the track types that have a pool. The sum is logged on opening and on
// closing, so the two can be compared.
int TrackPartList::freePooledMeshes() {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return 0;
  int free = 0;
  for (const auto& def : ctx->trackTypes())
    if (def && def->type() && TrackMeshPools::Instance().hasPool(*def->type()))
      free += TrackMeshPools::Instance().freeCount(*def->type());
  return free;
}

std::vector<int> TrackPartList::tiers() {
  // The set drops duplicates and sorts upwards: parts of tiers 2, 1 and 2 give the tabs 1 and 2.
  std::set<int> set;
  if (const auto* parts = catalogue())
    for (const auto& [id, part] : *parts)
      if (part) set.insert(part->tier());
  return {set.begin(), set.end()};
}

std::vector<std::string> TrackPartList::partsOfTier(int tier, const std::string& excludedPartId) {
  std::vector<std::shared_ptr<BuildableTrackPart>> sorted;
  if (const auto* parts = catalogue())
    for (const auto& [id, part] : *parts)
      if (part) sorted.push_back(part);
  // Orders by group, then by priority within the group. The stable sort leaves parts equal in both
  // in catalogue order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a->group() != b->group()) return a->group() < b->group();
    return a->groupPriority() < b->groupPriority();
  });
  std::vector<std::string> out;
  for (const auto& p : sorted) {
    // The missing id is tested first because the last test dereferences it.
    if (!p->id() || p->tier() != tier || p->invisible() || *p->id() == excludedPartId) continue;
    // Parts that ask for a newer client than this one are not offered.
    if (p->clientversion() > ApplicationContext::CLIENT_VERSION) continue;
    out.push_back(*p->id());
  }
  return out;
}

TrackPartList::TrackPartList(double width, double height, const std::string& excludedPartId, int segmentIndex,
                             CloseCallback closeCB)
    : KPanel(width, height), _excluded(excludedPartId), _segmentIndex(segmentIndex), _closeCB(std::move(closeCB)) {
  Logger::Log("TrackPartList: opened with " + std::to_string(freePooledMeshes()) + " free pooled meshes");
  const double pad = LayerContext::LAYOUT_PADDING_X2;
  // The lower bound of 1 keeps the right side's width positive even when the tab column takes up
  // the whole width.
  const double leftW = UILayout::getButtonWidth() + pad, rightW = std::max(1.0, width - leftW);
  auto left = BackgroundHelper::create9ScaleUIBackgroundPanel(leftW, height);
  addChild(left);
  auto right = BackgroundHelper::create9ScaleUIBackgroundPanel(rightW, height);
  right->setX(static_cast<float>(leftW));
  addChild(right);

  _tierList = std::make_shared<HorizontalDirectionList>(leftW, std::max(1.0, height - pad), "center", 5, true);
  _tierList->setX(0);
  _tierList->setY(static_cast<float>(pad / 2));
  addChild(_tierList);
  _partRow = std::make_shared<VerticalDirectionList>(std::max(1.0, rightW - pad), height, "center", ROW_GAP, true);
  _partRow->setX(static_cast<float>(leftW + pad / 2));
  addChild(_partRow);

  TextureProvider* textures = TextureProvider::Instance();
  for (int tier : tiers()) {
    auto tab = std::make_shared<KButton>(
        UILoca::text("tab.buildabletrackparttier", {{"tier", std::to_string(tier)}}), 0xFFFFFF,
        [this, tier](KButton&) { showTier(tier); },
        textures ? textures->getImage(AtlasID::UI, "tier" + std::to_string(tier)) : nullptr);
    tab->setData(tier);
    tab->setId("parttier." + std::to_string(tier));
    _tierList->addElement(tab);
  }
  // Tier 1 is shown first whatever the tabs are; if it has no parts to offer, the row starts
  // empty.
  showTier(1);

  // The end of the tap that opened the list must not close it again.
  platform::TweenManager::instance().delayedCall(
      WATCH_DELAY,
      [this] {
        if (_disposed) return;
        _outside = std::make_unique<TapHelper>(
            this, [] {}, [] {});
        _outside->setOnAnythingButMe([this] { dispose(); });
      },
      this);
}

// Delayed calls capture this, so none may remain once the object is gone.
TrackPartList::~TrackPartList() { platform::TweenManager::instance().removeAll(this); }

// Replaces the whole card row. The card width is the row less its gaps, divided by the cards in
// view: with three cards and gaps of 10, a row of 320 would give (320 - 20) / 3 = 100.
void TrackPartList::showTier(int tier) {
  if (_disposed) return;
  _tier = tier;
  _partRow->clear(true);
  // _panels shares ownership of the cards, so they survive the clearing of the row and can be
  // disposed here.
  for (auto& p : _panels) p->dispose();
  _panels.clear();
  // Whole cards fill the row's window (at 0.45 of it each, the third was cut).
  const double w = std::max(1.0, (_partRow->width() - (PARTS_IN_VIEW - 1) * ROW_GAP) / PARTS_IN_VIEW),
               h = std::max(1.0, _partRow->height() - LayerContext::LAYOUT_PADDING_X2);
  for (const std::string& id : partsOfTier(tier, _excluded)) {
    auto panel = std::make_shared<TrackpartPanel>(w, h, id, _excluded, [this](KButton& b) { buy(b); });
    panel->init();
    _panels.push_back(panel);
    _partRow->addElement(panel);
  }
}

void TrackPartList::buy(KButton& button) {
  // The button must carry the part id as a std::string. With other data nothing is bought, yet the
  // list still closes.
  const auto* id = std::any_cast<std::string>(&button.data());
  if (id) PurchaseHelper::buyTrackPart(*id, _segmentIndex);
  // Released after the tap has finished with the button.
  platform::TweenManager::instance().delayedCall(
      0, [this] { dispose(); }, this);
}

void TrackPartList::dispose() {
  if (_disposed) return;
  // Set before any release, so a call that comes back here during the teardown returns at once.
  _disposed = true;
  // Cancels the pending start of the outside-tap watch and a close that buy() may have queued.
  platform::TweenManager::instance().removeAll(this);
  for (auto& p : _panels) p->dispose();
  _panels.clear();
  if (_partRow) _partRow->clear(true);
  auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());  // kept alive through the release
  KPanel::dispose();
  removeFromParent();
  if (_outside) _outside->dispose();
  _outside.reset();
  Logger::Log("TrackPartList: closed with " + std::to_string(freePooledMeshes()) + " free pooled meshes");
  if (_closeCB) {
    // Moved out and cleared before the call, so it can run only once. It comes after the release,
    // when the list has already left its parent.
    auto cb = std::move(_closeCB);
    _closeCB = nullptr;
    cb();
  }
}
