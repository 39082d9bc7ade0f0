/*
 * Lets the player walk through the segments of a track, exchange a segment's part and extend the
 * track. _index is the shared state: the arrows change it within the track's bounds, then refresh
 * the buttons, the part panel and the caller's view of the segment. Choosing a part opens a list
 * in the lower half, which hides the other controls until it reports that it has closed. At most
 * one screen exists, managed through create() and close().
 */
#include "ui/stateui/EditTrackUI.h"

#include <algorithm>
#include <numbers>

#include "context/LayerContext.h"
#include "helper/PurchaseHelper.h"
#include "model/TrackModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/popup/ExtendTrackPopup.h"
#include "ui/stateui/SwitchingTrackpartPanel.h"
#include "ui/stateui/TrackPartList.h"
#include "ui/stateui/UpgradeTrackButton.h"

namespace {
// Gives null when there is no texture provider, so callers have to check before they touch the
// image.
platform::DisplayObjectPtr image(const char* atlas, const char* name) {
  TextureProvider* t = TextureProvider::Instance();
  return t ? t->getImage(atlas, name) : nullptr;
}
}  // namespace

void EditTrackUI::create(std::shared_ptr<TrackModel> track, CenterCallback centerOnSegment, int currentIndex) {
  if (!LayerContext::Instance()) return;
  // An open screen is kept and the arguments are ignored, so another track needs close() first.
  if (!_instance) _instance = std::make_shared<EditTrackUI>(std::move(track), std::move(centerOnSegment), currentIndex);
  LayerContext::Instance()->layerUI()->addChild(_instance);
}

void EditTrackUI::close() {
  if (!_instance) return;
  // Taken out of _instance before disposing, so code that runs meanwhile finds no open screen,
  // while the local reference keeps the object alive.
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

EditTrackUI::EditTrackUI(std::shared_ptr<TrackModel> track, CenterCallback centerOnSegment, int currentIndex)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT),
      _track(std::move(track)),
      _center(std::move(centerOnSegment)),
      _index(std::max(0, currentIndex)) {
  // An index of 9 in a track of 4 segments becomes 3. For an empty track it is left alone, and
  // partIdAt() then returns an empty id.
  if (segmentCount() > 0) _index = std::min(_index, segmentCount() - 1);
  _panel = std::make_shared<SwitchingTrackpartPanel>(
      width(), height(), partIdAt(_index), _index,
      [this](const std::string& partId, int segmentIndex) { openPartList(partId, segmentIndex); });
  addChild(_panel);

  auto leftIcon = image(AtlasID::RACING, "arrow_right");
  if (leftIcon) {
    // Turned by half a turn about its own centre.
    leftIcon->setPivotX(leftIcon->width() / 2);
    // Moving the pivot to the middle would shift the image up and left by half its size; the
    // changes to x and y below make up for it. For a width of 40 the pivot is 20 and x grows by
    // 20.
    leftIcon->setPivotY(leftIcon->height() / 2);
    leftIcon->setRotation(static_cast<float>(std::numbers::pi));
    leftIcon->setX(leftIcon->x() + leftIcon->width() / 2);
    leftIcon->setY(leftIcon->y() + leftIcon->height() / 2);
  }
  _left = std::make_shared<KButton>(
      "", 0xFFFFFF, [this](KButton&) { stepLeft(); }, leftIcon, image(AtlasID::RACING, "button_mini"));
  _left->setId(LEFT_ID);
  addElementWithDefaultPadding(_left, "left", "center");
  _right = std::make_shared<KButton>(
      "", 0xFFFFFF, [this](KButton&) { stepRight(); }, image(AtlasID::RACING, "arrow_right"),
      image(AtlasID::RACING, "button_mini"));
  _right->setId(RIGHT_ID);
  addElementWithDefaultPadding(_right, "right", "center");

  _extend = std::make_shared<UpgradeTrackButton>([this] { askToExtend(); }, _track);
  addElementWithDefaultPadding(_extend, "right", "bottom");
  updateArrows();
}

// The extension is bought only once the player has confirmed its price.
void EditTrackUI::askToExtend() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers || !_track) return;
  // The popup captures the track and not this screen, so confirming works even if the screen has
  // been closed by then.
  std::shared_ptr<TrackModel> track = _track;
  layers->showPopup(std::make_shared<ExtendTrackPopup>(*track, [track] { PurchaseHelper::extendRaceTrack(track); }));
}

int EditTrackUI::segmentCount() const { return _track ? static_cast<int>(_track->trackpartids().size()) : 0; }

std::string EditTrackUI::partIdAt(int index) const {
  if (!_track || index < 0 || index >= segmentCount()) return "";
  return _track->trackpartids()[static_cast<std::size_t>(index)];
}

void EditTrackUI::updateArrows() {
  // For an empty track this is -1, and with an index of 0 both arrows are disabled, as they are
  // for a single segment.
  const int last = segmentCount() - 1;
  if (_index <= 0) _left->disable();
  else _left->enable();
  if (_index >= last) _right->disable();
  else _right->enable();
}

void EditTrackUI::stepLeft() {
  _index = std::max(_index - 1, 0);
  updateArrows();
  // The last argument has the opposite sign of the step: +1 when going left, -1 when going right.
  _panel->switchTrackPart(partIdAt(_index), _index, +1);
  if (_center) _center(_index);
}

void EditTrackUI::stepRight() {
  // The inner max keeps the index at 0 for an empty track, where the last index would be -1.
  _index = std::min(_index + 1, std::max(0, segmentCount() - 1));
  updateArrows();
  _panel->switchTrackPart(partIdAt(_index), _index, -1);
  if (_center) _center(_index);
}

void EditTrackUI::showControls(bool shown) {
  for (const platform::DisplayObjectPtr& c : {platform::DisplayObjectPtr(_left), platform::DisplayObjectPtr(_right),
                                              platform::DisplayObjectPtr(_panel), platform::DisplayObjectPtr(_extend)})
    if (c) c->setVisible(shown);
}

void EditTrackUI::openPartList(const std::string& partId, int segmentIndex) {
  // A filled _list means a list is open; further requests are ignored until its callback clears
  // it.
  if (_list) return;
  showControls(false);
  // The screen owns the list and the list owns the callback, so a strong reference here would keep
  // both alive forever.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  _list = std::make_shared<TrackPartList>(width(), height() / 2, partId, segmentIndex, [self] {
    auto screen = std::dynamic_pointer_cast<EditTrackUI>(self.lock());
    if (!screen) return;
    screen->_list.reset();
    screen->showControls(true);
  });
  _list->setY(static_cast<float>(height() / 2));
  addChild(_list);
}

void EditTrackUI::dispose() {
  if (_list) {
    // Moved out first, so that _list is already empty if disposing the list runs its close
    // callback. That callback shows the controls again, so they are released only further down.
    auto list = std::move(_list);
    list->dispose();
  }
  KPanel::dispose();
  _left.reset();
  _right.reset();
  _panel.reset();
  _extend.reset();
}
