#include "ui/stateui/ServerErrorUI.h"

#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/KButton.h"
#include "ui/TextfieldFactory.h"
#include "ui/stateui/ScreenLayer.h"

namespace {
constexpr double PADDING = 13;
std::string loca(const std::string& key, const LocaArgs& args = {}) {
  LocaProvider* p = LocaProvider::Instance();
  if (!p) return key;
  return args.empty() ? p->getLocaWithArgs(key) : p->getLocaWithArgs(key, args);
}
}  // namespace

ServerErrorUI::ServerErrorUI(const std::optional<ServerError>& error) {
  const double W = ScreenLayer::width(), H = ScreenLayer::height();
  const double pw = W * 0.8, ph = H * 0.8;
  const double left = (W - pw) / 2, top = (H - ph) / 2;
  if (TextureProvider::Instance()) {
    auto panel = BackgroundHelper::create9ScaleUIBackgroundPanel(pw, ph);
    panel->setX(static_cast<float>(left));
    panel->setY(static_cast<float>(top));
    addChild(panel);
  } else {
    auto panel = std::make_shared<platform::Quad>(static_cast<float>(pw), static_cast<float>(ph), 0x1B3A6B);
    panel->setX(static_cast<float>(left));
    panel->setY(static_cast<float>(top));
    addChild(panel);
  }
  auto place = [this](const platform::DisplayObjectPtr& o, double x, double y) {
    o->setX(static_cast<float>(x));
    o->setY(static_cast<float>(y));
    addChild(o);
  };

  const double headlineH = ph * 0.25;
  auto title = TextfieldFactory::getBigHeadlineTexfield(pw * 0.9, headlineH);
  title->setText(loca("error.title"));
  place(title, left + pw * 0.05, top);

  auto ok = std::make_shared<KButton>(loca("button.ok"), 0xFFFFFF, [](KButton&) { pressOk(); });
  place(ok, left + (pw - ok->width()) / 2, top + ph - PADDING - ok->height());

  double hintH = 0;
  if (error) {
    hintH = headlineH;
    auto hint = TextfieldFactory::getSmallTexfield(pw * 0.9, hintH);
    hint->setText(loca("error.devhint", LocaArgs{{"error", error->getAsTFString()}}));
    place(hint, left + pw * 0.05, top + ph - PADDING - ok->height() - hintH);
  }
  auto description = TextfieldFactory::getNormalTexfield(pw * 0.9, ph - headlineH - ok->height() - PADDING - hintH);
  description->setText(loca("error.description"));
  place(description, left + pw * 0.05, top + headlineH);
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
  if (!screen) return;
  screen->removeFromParent(true);
  if (!screen->isDisposed()) screen->dispose();
}

void ServerErrorUI::pressOk() { StateMachineDispatcher::Instance().sendSwitchStateRequest("ase_apsm"); }
