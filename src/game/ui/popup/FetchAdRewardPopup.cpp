/*
 * Requests the ad reward and turns the reply into a reward popup and a reload of the own player.
 * The request is static and its callback captures nothing, so the button can close this popup at
 * once and the reply may arrive after it is gone.
 */
#include "ui/popup/FetchAdRewardPopup.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/Resources.h"
#include "serverapi/ServerAPI.h"
#include "ui/UIHooks.h"
#include "ui/popup/ResourceRewardPopup.h"

FetchAdRewardPopup::FetchAdRewardPopup()
    : MechanicPopup(UILoca::text("watchad.fetch.headline"), UILoca::text("watchad.fetch.description"), true) {
  addButton(UILoca::text("watchad.fetch.button"), [this](KButton&) {
    fetchReward();
    close();
  });
}

void FetchAdRewardPopup::fetchReward() {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("ad reward: no server client");
    return;
  }
  api->getAdReward([](const nlohmann::json& reply) {
    // A reply that is not an object gives end() as well, so the next test covers it together with
    // a missing key.
    auto it = reply.is_object() ? reply.find("resources") : reply.end();
    if (it == reply.end() || !it->is_object()) {
      Logger::LogWarning("ad reward: the reply carries no resources");
      return;
    }
    if (LayerContext* layers = LayerContext::Instance())
      layers->showPopup(std::make_shared<ResourceRewardPopup>(Resources::fromJson(&*it)));
    // Independent of the layers: the player is reloaded even when no popup could be shown.
    if (ApplicationContext* app = ApplicationContext::Instance()) app->updateMyPlayerModel();
  });
}
