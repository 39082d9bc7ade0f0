#include "ui/stateui/ServerErrorUI.h"

#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "textures/TextureProvider.h"
#include "ui/KButton.h"
#include "ui/stateui/ScreenLayer.h"

namespace {
constexpr double PADDING = 13;
std::string loca(const std::string& key, const LocaArgs& args = {}) {
  LocaProvider* p = LocaProvider::Instance();
  if (!p) return key;
  return args.empty() ? p->getLocaWithArgs(key) : p->getLocaWithArgs(key, args);
}
std::shared_ptr<platform::TextField> text(double w, double h, const std::string& s, float size) {
  platform::TextFormat format;
  format.font = TextureProvider::FONT_WHITE;
  format.size = size;
  auto field = std::make_shared<platform::TextField>(static_cast<int>(w), static_cast<int>(h), s, format);
  field->setWordWrap(true);
  return field;
}
}  // namespace

ServerErrorUI::ServerErrorUI(const std::optional<ServerError>& error) {
  const double W = ScreenLayer::width(), H = ScreenLayer::height();
  const double pw = W * 0.8, ph = H * 0.8;
  auto panel = std::make_shared<platform::Quad>(static_cast<float>(pw), static_cast<float>(ph), 0x1B3A6B);
  panel->setX(static_cast<float>((W - pw) / 2));
  panel->setY(static_cast<float>((H - ph) / 2));
  addChild(panel);
  const double left = (W - pw) / 2, top = (H - ph) / 2;

  auto title = text(pw, 60, loca("error.title"), 36);
  title->setX(static_cast<float>(left));
  title->setY(static_cast<float>(top + PADDING));
  addChild(title);

  auto ok = std::make_shared<KButton>(loca("button.ok"), 0xFFFFFF, [](KButton&) { pressOk(); });
  ok->setX(static_cast<float>(left + (pw - ok->width()) / 2));
  ok->setY(static_cast<float>(top + ph - PADDING - ok->height()));
  addChild(ok);

  double hintHeight = 0;
  if (error) {
    hintHeight = 60;
    auto hint = text(pw, hintHeight, loca("error.devhint", LocaArgs{{"error", error->getAsTFString()}}), 16);
    hint->setX(static_cast<float>(left));
    hint->setY(static_cast<float>(top + ph - ok->height() - PADDING - hintHeight));
    addChild(hint);
  }
  auto description = text(pw * 0.9, ph - 60 - ok->height() - hintHeight - 2 * PADDING, loca("error.description"), 24);
  description->setX(static_cast<float>(left + pw * 0.05));
  description->setY(static_cast<float>(top + PADDING + 60));
  addChild(description);
}

ServerErrorUI* ServerErrorUI::create(const std::optional<ServerError>& error) {
  if (!_instance) {
    Logger::Log("ServerErrorUI: " + (error ? error->getAsTFString() : std::string("no error details")));
    _instance = std::make_shared<ServerErrorUI>(error);
    if (platform::DisplayObjectContainer* root = ScreenLayer::tutorial()) root->addChild(_instance);
  }
  return _instance.get();
}

void ServerErrorUI::close() {
  std::shared_ptr<ServerErrorUI> screen = std::move(_instance);
  _instance.reset();
  if (screen) screen->removeFromParent(true);
}

void ServerErrorUI::pressOk() { StateMachineDispatcher::Instance().sendSwitchStateRequest("ase_apsm"); }
