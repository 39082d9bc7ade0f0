/*
 * Builds the settings list and carries out what its rows and buttons ask for. Each toggle row
 * carries a string id: a press reaches onToggle, which picks the action by that id, changes the
 * settings model or a context, and then saves and applies the settings. The rows only mirror state
 * held elsewhere, so on SETTINGS_SAVE the list is emptied and built again from the current values.
 * On Windows further rows and two buttons are added, for debugging, deleting the player and the
 * cheat.
 */
#include "ui/stateui/SettingsMenuUI.h"

#include "context/ApplicationContext.h"
#include "context/DevelopContext.h"
#include "context/LayerContext.h"
#include "core/GameEventNames.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "gameservice/GameServiceContext.h"
#include "gameservice/IGameService.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"
#include "serverapi/CredentialStore.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/ServerError.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"
#include "statemachines/application/ApplicationTransitions.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BitmapSnapshotSheet.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHelper.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"

namespace {
// Null without an application or without settings; the callers check for it.
SettingsModel* settings() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->settings().get() : nullptr;
}
}  // namespace

void SettingsMenuUI::create() {
  // The layers are checked here because the constructor uses LayerContext::Instance() without a
  // test.
  if (_instance || !LayerContext::Instance()) return;
  _instance = std::make_shared<SettingsMenuUI>();
  LayerContext::Instance()->layerUI()->addChild(_instance);
}

void SettingsMenuUI::close() {
  if (!_instance) return;
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

SettingsMenuUI::SettingsMenuUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  const double hud = PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0;
  _list = std::make_shared<HorizontalDirectionList>(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT - hud,
                                                    "center");
  addElement(_list, "center", "bottom");
  _rowWidth = LayerContext::WINDOW_WIDTH;
  _rowHeight = 1.5 * LayerContext::Instance()->getButtonHeight();
  buildRows();
  // The listener uses this directly, so it must be removed before the object goes; both dispose
  // and the destructor do that. _rows is cleared together with the list, as addRow appends and
  // row() would otherwise find the old rows first.
  GlobalEventDispatcher::Instance().addEventListener(GameEventNames::SETTINGS_SAVE, this, [this](platform::Event&) {
    _list->clear(true);
    _rows.clear();
    buildRows();
    _list->updateVisibleForced();
  });
}

// Covers an instance that is destroyed without dispose having run.
SettingsMenuUI::~SettingsMenuUI() {
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::SETTINGS_SAVE, this);
}

// A row goes into two places: _list shows it, and _rows lets row() find it by id. The id is also
// what onToggle branches on, so a new row needs a branch there.
void SettingsMenuUI::addRow(const std::string& id, const std::string& label, const char* icon, bool on) {
  auto row = std::make_shared<KLabeledToggleButton>(
      _rowWidth, _rowHeight, label, [this](KLabeledToggleButton& r) { onToggle(r); }, on);
  row->setId(id);
  row->button()->setId(ROW_BUTTON_PREFIX + id);
  if (icon) row->addLabelIcon(TextureProvider::Instance()->getImage(AtlasID::UI, icon));
  _rows.push_back(row);
  _list->addElement(row);
}

void SettingsMenuUI::buildRows() {
  SettingsModel* s = settings();
  GameServiceContext* gs = GameServiceContext::Instance();
  // The row appears only with a real game service; its switch shows the connection, not the stored
  // setting.
  if (gs && !gs->isMock()) {
    const bool connected = gs->gameService().isConnected();
    addRow("gameservice",
           UILoca::text("button.gameservice", {{"value", UILoca::text("googleplayservices")},
                                               {"connected", UILoca::text(connected ? "connected" : "disconnected")}}),
           "gplayicon", connected);
    if (gs->gameService().hadErrorOnInit()) _rows.back()->button()->disable();
  }
  addRow("music", UILoca::text("button.music"), "musicicon", s && s->musicVolume() > 0);
  addRow("rotation", UILoca::text("button.invrotation"), "exchange", s && s->invertedRotation());
  // Index 0 counts as high details, so the switch is on at 0 and off at any other value.
  addRow("highdetails", UILoca::text("button.highdetails"), "nemesis", s && s->performanceIndex() == 0);
  // No setting lies behind this row, so it is always built switched off.
  addRow("permissions", UILoca::text("button.permissions"), "lock", false);

  if (DeviceType::isWindows()) {
    auto separator = [this] {
      auto holder = std::make_shared<KPanel>(_rowWidth, LayerContext::LAYOUT_PADDING_X2);
      auto anchor = std::make_shared<KPanel>(_rowWidth, 0);
      holder->addElementPX(anchor, 0, 0);
      UIHelper::addSeperator(*holder, *anchor);
      _list->addElement(holder);
    };
    separator();
    addRow("physicsdebug", UILoca::text("button.physicsdebug"), nullptr, s && s->showPhysicsDebug());
    // This flag is a static of ApplicationContext and not read from the settings model.
    addRow("marketing", "Marketing Mode", nullptr, ApplicationContext::MARKETING_MODE);
    addRow("masscenter", UILoca::text("button.masscenter"), nullptr, s && s->showMassCenter());
    // The developer tools, on a panel above everything.
    const DevelopContext* dev = DevelopContext::Instance();
    addRow("appstats", UILoca::text("button.appstats"), nullptr, dev && dev->showsAppStats());
    addRow("devgc", UILoca::text("button.devgc"), nullptr, dev && dev->marksCollections());
    addRow("bitmapsnapshots", UILoca::text("button.bitmapsnapshots"), nullptr, dev && dev->showsSheet());
    separator();
    // Red, unlike the cheat beside it: this one cannot be undone.
    auto del = std::make_shared<KButton>(
        UILoca::text("button.deleteplayer"), 0xFFFFFF, [this](KButton&) { deletePlayer(); }, nullptr,
        TextureProvider::Instance()->getImage(AtlasID::RACING, "button_red"));
    del->setId(DELETE_PLAYER_ID);
    _list->addElement(del);
    auto cheatButton = std::make_shared<KButton>(UILoca::text("button.cheat"), 0xFFFFFF, [this](KButton&) { cheat(); });
    cheatButton->setId(CHEAT_ID);
    _list->addElement(cheatButton);
  }
  Logger::Log(std::string("settings: music=") + (s && s->musicVolume() > 0 ? "on" : "off") +
              " rotation=" + (s && s->invertedRotation() ? "inverted" : "normal") +
              " highdetails=" + (s && s->performanceIndex() == 0 ? "on" : "off"));
  auto version =
      TextfieldFactory::getSmallTexfield(LayerContext::WINDOW_WIDTH, LayerContext::Instance()->getButtonHeight());
  version->setText(ApplicationContext::VERSION);
  _list->addElement(version);
  _list->updateVisibleForced();
}

KLabeledToggleButton* SettingsMenuUI::row(const std::string& id) const {
  for (const auto& r : _rows)
    if (r->id() == id) return r.get();
  return nullptr;
}

void SettingsMenuUI::save() {
  SettingsModel* s = settings();
  ApplicationContext* app = ApplicationContext::Instance();
  // Settings are stored under the player's id, so without one nothing is saved or applied here,
  // though the change already made to the model stays.
  if (!s || !app || !app->playerModel() || !app->playerModel()->id()) {
    Logger::LogError("settings: no player to save the settings for");
    return;
  }
  s->save(*app->playerModel()->id());
  s->applySettings();
}

// The new state is worked out from the model or context and not from the row's own switch. Unless
// a branch returns early, save runs at the end, for an unknown id too.
void SettingsMenuUI::onToggle(KLabeledToggleButton& row) {
  SettingsModel* s = settings();
  if (!s) return;
  const std::string id = row.id();
  if (id == "gameservice") {
    GameServiceContext* gs = GameServiceContext::Instance();
    if (!gs) return;
    // Read before anything changes, since it decides both the stored value and the direction. For
    // a connected service the stored value becomes false, the service is disconnected and the
    // server is told as well.
    const bool connected = gs->gameService().isConnected();
    s->setGameservice(!connected);
    if (connected) {
      gs->gameService().disconnect();
      if (ServerAPI* api = ServerAPI::Instance())
        api->disconnectPlayer([](const nlohmann::json& reply) { Logger::Log("disconnectplayer: " + reply.dump()); });
    } else {
      gs->gameService().connect();
    }
  } else if (id == "music") {
    if (s->musicVolume() > 0) {
      s->setMusicVolume(0);
    } else {
      // The switch knows only 0 and 1: any volume above 0 counts as on, goes to 0 and comes back
      // as 1. Switching on saves first and asks for the theme afterwards, then returns so that
      // save does not run twice.
      s->setMusicVolume(1);
      save();
      if (SoundContext* sound = SoundContext::Instance()) sound->playMusic(std::string(SoundID::THEME3));
      return;
    }
  } else if (id == "rotation") {
    s->setInvertedRotation(!s->invertedRotation());
  } else if (id == "highdetails") {
    // Any index other than 0 goes to 0, so a 2 becomes 0 and on the next press 1, not 2 again.
    s->setPerformanceIndex(s->performanceIndex() == 0 ? 1 : 0);
  } else if (id == "permissions") {
    Logger::Log("settings: the desktop has no settings page of its own to open");
  } else if (id == "physicsdebug") {
    s->setShowPhysicsDebug(!s->showPhysicsDebug());
  } else if (id == "masscenter") {
    s->setShowMassCenter(!s->showMassCenter());
  } else if (id == "marketing") {
    ApplicationContext::MARKETING_MODE = !ApplicationContext::MARKETING_MODE;
  } else if (id == "appstats" || id == "devgc" || id == "bitmapsnapshots") {
    toggleDeveloperTool(id);
  }
  save();
}

// The developer panel is made on the first use and stays: the statistics
// box and the sheet go on and off, the collection marks once started run
// to the end, so their switch stays on.
void SettingsMenuUI::toggleDeveloperTool(const std::string& id) {
  LayerContext* layers = LayerContext::Instance();
  // The context needs the stage, so without layers none is made, and the check below ends the
  // call.
  if (!DevelopContext::Instance() && layers)
    DevelopContext::init(layers->stage(), static_cast<float>(LayerContext::WINDOW_WIDTH),
                         static_cast<float>(LayerContext::WINDOW_HEIGHT));
  DevelopContext* dev = DevelopContext::Instance();
  if (!dev) return;
  if (id == "appstats") {
    if (dev->showsAppStats()) {
      dev->hideAppStats();
    } else {
      const TextureProvider* textures = TextureProvider::Instance();
      dev->showAppStats(textures ? textures->scaleFactor() : 1);
    }
    Logger::Log(std::string("developer tools: app stats ") + (dev->showsAppStats() ? "on" : "off"));
  } else if (id == "devgc") {
    dev->makeDevGC();
    Logger::Log("developer tools: collection marks every 5 s");
  } else if (dev->showsSheet()) {
    dev->hideSheet();
    Logger::Log("developer tools: bitmap snapshots off");
  } else {
    auto sheet = std::make_shared<BitmapSnapshotSheet>();
    const double top = PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0;
    sheet->setPosition(static_cast<float>(LayerContext::LAYOUT_PADDING),
                       static_cast<float>(top + LayerContext::LAYOUT_PADDING));
    dev->showSheet(sheet);
    Logger::Log("developer tools: bitmap snapshots on, " + std::to_string(sheet->pieceCount()) + " pieces");
  }
}

// The stored account is dropped (from the credential store, never as plain
// text), the server forgets the session, and the game ends on the error
// screen, whose OK leads to a log-in that registers a new player.
void SettingsMenuUI::deletePlayer() {
  // Runs before the server is looked up, so the stored account is gone even when there is no API;
  // the disconnect and the switch to the error screen then do not happen.
  CredentialStore::Instance().clear();
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  // The reply handler captures nothing, so it works after the menu has closed. The error it passes
  // on is made here, to carry DELETED_MESSAGE to the error screen.
  api->disconnectPlayer([](const nlohmann::json&) {
    if (GameServiceContext* gs = GameServiceContext::Instance()) gs->gameService().disconnect();
    StateMachineDispatcher::Instance().sendSwitchStateRequest(ApplicationTransitions::ON_SERVER_ERROR,
                                                              ServerError(DELETED_MESSAGE, "", "", 0));
  });
}

void SettingsMenuUI::cheat() {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  api->cheat([](const nlohmann::json&) {
    if (ApplicationContext* app = ApplicationContext::Instance()) app->updateMyPlayerModel();
  });
}

void SettingsMenuUI::dispose() {
  // The listener goes first, because its handler uses _list, which is reset below.
  GlobalEventDispatcher::Instance().removeEventListener(GameEventNames::SETTINGS_SAVE, this);
  if (_list) _list->dispose();
  _rows.clear();
  KPanel::dispose();
  _list.reset();
}
