/*
 * Compares two states of a track in four rows, each with an old and a new value. The constructor
 * first turns both tracks into texts, then builds the panels from the bottom up. The panels keep
 * no link to the tracks, so the popup shows the values as they were when it was made.
 */
#include "ui/popup/TrackUpgradedPopup.h"

#include <cmath>

#include "context/LayerContext.h"
#include "model/TrackModel.h"
#include "sfx/SoundID.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"
#include "ui/popup/TrackUpgradeDetailPanel.h"

namespace {
// Rounds to the nearest whole number, halves away from zero: 12.5 becomes "13".
std::string digits(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }
}  // namespace

TrackUpgradedPopup::TrackUpgradedPopup(const std::shared_ptr<TrackModel>& oldTrack,
                                       const std::shared_ptr<TrackModel>& newTrack)
    : KPopup(UILoca::text("trackupgraded"), 0, 0, true) {
  UISound::playSound(SoundID::SUCCESS_ROCK);
  initFullscreenClose();
  const double w = _fixedWidth, h = _fixedHeight;
  const double rowH =
      LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
  // A null track is read as a default-made one, so the rows need no null checks. The references a
  // and b may point at this local, so they must not outlive the constructor.
  const TrackModel empty;
  const TrackModel& a = oldTrack ? *oldTrack : empty;
  const TrackModel& b = newTrack ? *newTrack : empty;
  auto income = [](const TrackModel& t) {
    return UILoca::text("trackpart.valueshort", {{"value", UILoca::number(t.resourcesPerHour().currencyB)}});
  };
  struct Row {
    const char* icon;
    const char* key;
    std::string from, to;
  };
  const Row rows[] = {
      {"xp", "trackupgrade.tracklevel", std::to_string(a.level()), std::to_string(b.level())},
      {"tracklength", "trackupgrade.tracklength", std::to_string(a.trackpartids().size()),
       std::to_string(b.trackpartids().size())},
      {"booster_track", "trackupgrade.generatedincome", income(a), income(b)},
      {"booster_track", "trackupgrade.maxincome", digits(a.maxBank().currencyB), digits(b.maxBank().currencyB)},
  };
  TextureProvider* textures = TextureProvider::Instance();
  // Stacked upward from the bottom: the last row sits lowest.
  double bottom = h - LayerContext::LAYOUT_PADDING;
  std::vector<std::shared_ptr<TrackUpgradeDetailPanel>> made;
  // The 3 is the last index of rows and has to change with the array. With h 500, a padding of 10
  // and rowH 60, the last row starts at 430, the one above it at 370 and the first at 250.
  for (int i = 3; i >= 0; --i) {
    auto panel = std::make_shared<TrackUpgradeDetailPanel>(0.8 * w, rowH, textures->getImage(AtlasID::UI, rows[i].icon),
                                                           UILoca::text(rows[i].key), rows[i].from, rows[i].to);
    _contentContainer->addElementPX(panel, (w - 0.8 * w) / 2, bottom - rowH);
    bottom -= rowH;
    // Inserted at the front because the loop runs backwards; the list ends up top to bottom, as
    // rows() promises.
    made.insert(made.begin(), panel);
  }
  _rows = std::move(made);
}
