/*
 * Shows the headline of a player's page and lets the own player change their name. A tap on the
 * button opens an input popup, whose text goes through submit to the server; the reply replaces
 * the application's player model and then runs the callback that rewrites the headline. Popup and
 * reply can both outlast the view, so they reach it through a weak pointer and test isDisposed.
 */
#include "ui/stateui/PlayerNameView.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "ui/popup/InputPopup.h"
#include "model/PlayerModel.h"
#include "serverapi/ServerAPI.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

namespace {
// Characters, not bytes: a name is counted as the player sees it.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). "Zoë" takes 4 bytes, but
  // the second byte of the ë is skipped, which gives 3, one short of MIN_LENGTH.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

ChangePlayerNameView::ChangePlayerNameView(std::function<void()> nameChangedCB) : _changed(std::move(nameChangedCB)) {
  TextureProvider* t = TextureProvider::Instance();
  _button = std::make_shared<KButton>(
      "", 1,
      [this](KButton&) {
        LayerContext* layers = LayerContext::Instance();
        if (!layers) return;
        std::weak_ptr<DisplayObject> self = weak_from_this();
        layers->showPopup(std::make_shared<InputPopup>(
            UILoca::text("headline.changename"),
            [self](const std::string& text) {
              auto me = std::dynamic_pointer_cast<ChangePlayerNameView>(self.lock());
              if (me && !me->isDisposed()) me->submit(text);
            },
            "", MIN_LENGTH, MAX_LENGTH, false));
      },
      t->getImage(AtlasID::UI, "gadgets"), t->getImage(AtlasID::UI, "button_mini"));
  _button->setId(ID);
  _fixedWidth = _button->width();
  _fixedHeight = _button->height();
  addChild(_button);
}

bool ChangePlayerNameView::lengthAllowed(const std::string& name) {
  const std::size_t n = characters(name);
  return n >= MIN_LENGTH && n <= MAX_LENGTH;
}

bool ChangePlayerNameView::submit(const std::string& name) {
  if (!lengthAllowed(name)) return false;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return false;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  api->changePlayerName(name, [self](const nlohmann::json& reply) {
    // The model is replaced even when the view is gone, as the new name holds for the whole
    // application. This must come before the callback, which reads the name from this model.
    if (ApplicationContext* app = ApplicationContext::Instance())
      app->setPlayerModel(std::make_shared<PlayerModel>(&reply));
    auto me = std::dynamic_pointer_cast<ChangePlayerNameView>(self.lock());
    if (me && !me->isDisposed() && me->_changed) me->_changed();
  });
  return true;
}

void ChangePlayerNameView::dispose() {
  // Dropped first because the callback holds a raw pointer to the headline view.
  _changed = nullptr;
  KPanel::dispose();
  _button.reset();
}

PlayerNameView::PlayerNameView(double width, double height, const PlayerModel& player) : KPanel(width, height) {
  addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLACK), 0, 0);
  _text = TextfieldFactory::getBigHeadlineTexfield(width, height);
  addElement(_text, "center", "center");
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& own = app ? app->playerModel() : nullptr;
  // The test of the own id keeps two players without an id from counting as the same one.
  if (own && own->id() && own->id() == player.id()) {
    _text->setColor(OWN_COLOR);
    _text->setText(own->playername().value_or(""));
    auto change = std::make_shared<ChangePlayerNameView>([this] {
      ApplicationContext* a = ApplicationContext::Instance();
      if (a && a->playerModel()) _text->setText(a->playerModel()->playername().value_or(""));
    });
    addElementWithDefaultPadding(change, "right", "top");
  } else {
    _text->setText(UILoca::text("boost.playerstrack", {{"name", player.playername().value_or("")}}));
  }
}
