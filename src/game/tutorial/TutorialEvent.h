/*
 * Holds the event names shared by the code that raises tutorial events and the code that waits for
 * them. TutorialSequence listens under the "startevent" text exactly as the tutorial file gives
 * it, so changing a string here also means changing the file.
 */
#pragma once

// Names of the bus events that start tutorial sequences or end waiting steps.
struct TutorialEvent {
  static constexpr const char* MAINMENU = "tutorial.mainmenu";
  static constexpr const char* PREVIEW = "tutorial.preview";
  static constexpr const char* GARAGE = "tutorial.garage";
  static constexpr const char* CAR_BUYABLE = "tutorial.garage.carbuyable";
  static constexpr const char* CAR_IN_MAINTENANCE = "tutorial.carinmaintenance";
  static constexpr const char* EDIT_TRACK = "tutorial.edittrackstate";
  static constexpr const char* EDIT_TRACK_PARTS = "tutorial.edittrackpartsstate";
  static constexpr const char* RPM_STARTED = "tutorial.rpmgamestarted";
  static constexpr const char* TRACK_INITIALIZED = "tutorial.trackinitialized";
  // The text differs from the constant's name; a tutorial file has to use the text.
  static constexpr const char* ORB_DESTROYED = "tutorial.orbvisible";
  static constexpr const char* POPUP_CLOSE = "tutorial.popupclose";
  static constexpr const char* OVERLAY_CLOSE = "tutorial.overlayclose";
  static constexpr const char* RESOURCE_COLLECTED = "tutorial.collectresource";
  static constexpr const char* PLAYER_LEVEL = "tutorial.playerlevel";
  static constexpr const char* BUTTON_OK = "tutorial.button.ok";
  static constexpr const char* ITEM_MENU = "tutorial.itemmenu";
  // These names have another prefix, so the group cannot be recognised by "tutorial." alone.
  static constexpr const char* OPEN_SHOP = "tut_ev_openshop";
  static constexpr const char* OPEN_CHAT = "tut_ev_openchat";
  static constexpr const char* OPEN_QUEST = "tut_ev_openquest";
  // Raised when a sequence becomes active; every button hides its pointing arrows.
  static constexpr const char* TUTORIAL_STARTED = "ks_tut_started";
};
