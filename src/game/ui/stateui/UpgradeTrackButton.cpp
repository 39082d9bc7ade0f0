/*
 * Builds a button whose label, icon and state all follow from one question: may the player's level
 * extend the track? The answer is taken at construction and not refreshed, so a new level or an
 * extension needs a new button.
 */
#include "ui/stateui/UpgradeTrackButton.h"

#include "context/ApplicationContext.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"

namespace {
// Looks at the level only, not at the cost. Without a track or a player model the answer is no,
// which gives the locked button.
bool canExtend(const std::shared_ptr<TrackModel>& track) {
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  return track && player && track->canExtendTrack(player->level());
}
std::string labelFor(const std::shared_ptr<TrackModel>& track) {
  if (canExtend(track)) return UILoca::text("button.upgradetrack");
  // Without a track the label names level 1.
  return UILoca::text("button.extendrequireslevel",
                      {{"level", std::to_string(track ? track->getMinLevelForNextExtension() : 1)}});
}
platform::DisplayObjectPtr iconFor(const std::shared_ptr<TrackModel>& track) {
  TextureProvider* t = TextureProvider::Instance();
  if (!t) return nullptr;
  return canExtend(track) ? t->getImage(AtlasID::RACING, "coin_soft") : t->getImage(AtlasID::UI, "lock");
}
}  // namespace

UpgradeTrackButton::UpgradeTrackButton(std::function<void()> extendCB, std::shared_ptr<TrackModel> track)
    : KButton(
          labelFor(track), 0xFFFFFF,
          [extendCB](KButton&) {
            if (extendCB) extendCB();
          },
          iconFor(track), nullptr, ICON_SCALE) {
  // The helpers above are free functions because label and icon are needed before the base button
  // exists; the flag can only be stored afterwards.
  _extendable = canExtend(track);
  setData(track);
  setId(ID);
  if (_extendable) {
    enableBlinkAnimation();
  } else {
    disable();
  }
}
