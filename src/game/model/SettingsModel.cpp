/*
 * Loads, applies and saves one player's settings as JSON text in the local store. Loading goes
 * from the text to readFromObject or, when there is nothing usable, to applyDefaults; saving goes
 * back through getAsObject. Loading changes only this model, so applySettings has to follow before
 * physics, controls, music and renderer take the values.
 */
#include "model/SettingsModel.h"

#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "core/logging/Logger.h"
#include "core/utils/LocalDatabase.h"
#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

namespace {
std::function<void()>& savedDispatcher() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void SettingsModel::setSavedDispatcher(std::function<void()> dispatcher) { savedDispatcher() = std::move(dispatcher); }

void SettingsModel::readFromText(const std::optional<std::string>& text) {
  if (!text) {
    applyDefaults();
    return;
  }
  // The false argument turns parse exceptions off, so bad text comes back as a discarded value.
  // Valid JSON that is no object, such as 5, is refused too.
  json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Logger::LogError("SettingsModel: stored settings do not parse, using the defaults");
    applyDefaults();
    return;
  }
  readFromObject(parsed);
}

// Overwrites all seven fields, so a missing key does not keep the old value: {} turns inverted
// rotation off, although applyDefaults turns it on.
void SettingsModel::readFromObject(const json& o) {
  showMassCenter_ = MJ::readFlag(o, "showmasscenter");
  showPhysicsDebug_ = MJ::readFlag(o, "showphysicsdebug");
  musicVolume_ = MJ::readReal(o, "musicvolume");
  invertedRotation_ = MJ::readFlag(o, "invrotation");
  performanceIndex_ = MJ::readInt(o, "pindex");
  gameservice_ = MJ::readFlag(o, "gameservice");
  facebookconnect_ = MJ::readFlag(o, "facebookconnect");
}

void SettingsModel::applyDefaults() {
  showMassCenter_ = false;
  showPhysicsDebug_ = false;
  musicVolume_ = 1;
  invertedRotation_ = true;
  performanceIndex_ = 0;
  facebookconnect_ = false;
}

json SettingsModel::getAsObject() const {
  json o{{"showmasscenter", showMassCenter_},     {"showphysicsdebug", showPhysicsDebug_},
         {"musicvolume", MJ::real(musicVolume_)}, {"invrotation", invertedRotation_},
         {"pindex", performanceIndex_},           {"gameservice", gameservice_},
         {"facebookconnect", facebookconnect_}};
  // Runs on each call, even if the result is never stored. The object is already built, so a
  // listener that changes the model does not alter it.
  if (savedDispatcher()) savedDispatcher()();
  return o;
}

void SettingsModel::load(const std::string& playerId) {
  LocalDatabase* store = LocalDatabase::Instance();
  // A missing store counts as no stored text, so the defaults apply.
  readFromText(store ? store->findValue(storeKey(playerId)) : std::nullopt);
}

void SettingsModel::applySettings() const {
  PhysicsContext::SHOW_PHYSICS_DEBUG = showPhysicsDebug_;
  PhysicsContext::SHOW_MASS_CENTER = showMassCenter_;
  GameContext::INVERTED_ROTATION = invertedRotation_;
  // Both hooks may be unset, and calling an empty std::function throws.
  if (toggleMusicHook) toggleMusicHook(musicOn());
  if (performanceIndexHook) performanceIndexHook(performanceIndex_);
}

void SettingsModel::save(const std::string& playerId) const {
  LocalDatabase* store = LocalDatabase::Instance();
  // Made before anything is written: "ks_settings_save" listeners see the
  // new values in the model first.
  const std::string text = getAsObject().dump();
  if (!store) {
    Logger::LogError("SettingsModel: no local store, settings not saved");
    return;
  }
  store->setValue(storeKey(playerId), text);
  store->saveToDB();
}
