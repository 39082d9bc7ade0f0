/*
 * Offers a video and runs at most one of two callbacks. The button marks the question as answered
 * and runs yes; close runs no only while there is no answer yet.
 */
#include "ui/popup/WatchAdForRaceBonusPopup.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"

WatchAdForRaceBonusPopup::WatchAdForRaceBonusPopup(std::function<void()> yesCB, std::function<void()> noCB)
    : MechanicPopup(UILoca::text("watchad.headline"), UILoca::text("watchad.race.description"), true),
      _yes(std::move(yesCB)),
      _no(std::move(noCB)) {
  platform::DisplayObjectPtr icon;
  if (TextureProvider* textures = TextureProvider::Instance()) icon = textures->getImage(AtlasID::UI, "ad");
  if (auto b = addButton(
          UILoca::text("watchad.button"),
          [this](KButton&) {
            if (_answered) return;
            _answered = true;
            // The local copy keeps the callable alive while it runs, even if the call leads to the
            // member being changed.
            auto yes = _yes;
            if (yes) yes();
            MechanicPopup::close();
          },
          {}, icon))
    b->setId(WATCH_ID);
  if (closeButton()) closeButton()->setId(CLOSE_ID);
}

void WatchAdForRaceBonusPopup::close(std::any data) {
  if (!_answered) {
    // Set before the callback, so a close made from inside it does not run it again.
    _answered = true;
    auto no = _no;
    if (no) no();
  }
  MechanicPopup::close(std::move(data));
}
