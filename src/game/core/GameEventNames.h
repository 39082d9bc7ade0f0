/*
 * Gives senders and listeners of bus events one shared spelling for each name.
 * GlobalEventDispatcher looks listeners up by the complete text, so a name spelled differently on
 * one side reaches nobody and raises no error. The constants are plain character pointers: compare
 * them as std::string, since == between two pointers compares addresses.
 */
#pragma once

// Further bus event names that several areas send or hear. Tutorial
// checkpoints built from ids ("tutorial.playerlevel" + level, a button id)
// are made by their senders.
namespace GameEventNames {
// application, player, purchases and services
inline constexpr const char* PLAYER_MODEL_UPDATE = "pmupdate_";
// Shares its "ks_" prefix with the names in KestrunEvents. Both sets travel over the same bus, so
// a new text must differ from those as well.
inline constexpr const char* SETTINGS_SAVE = "ks_settings_save";
inline constexpr const char* CAR_BOUGHT = "ph_carbought";
inline constexpr const char* CAR_UPGRADED = "ph_carupgraded";
inline constexpr const char* TRACK_EXTENDED = "ph_extended";
inline constexpr const char* PART_BOUGHT = "ph_partbought";
inline constexpr const char* ITEM_BOUGHT = "ph_itembought";
// A separate event from CAR_UPGRADED, despite the similar name: a listener for one does not hear
// the other.
inline constexpr const char* CAR_UPDATED = "car_updated";
inline constexpr const char* FCM_UPDATE = "fcm_update";
inline constexpr const char* FCM_MESSAGE = "fcm_message";
inline constexpr const char* GAME_SERVICE_LOGGED_IN = "gsc_loggedin";
inline constexpr const char* GAME_SERVICE_UPDATE = "gsc_update";
inline constexpr const char* AD_REWARDED = "ssmanager_rewarded";
inline constexpr const char* AD_UPDATE = "ssmanager_update";
inline constexpr const char* ACTION_TEXT_DONE = "satmefi";
inline constexpr const char* GAME_RELOGIN = "game_relogin";
// race
inline constexpr const char* ALL_TIRES_UP = "oata";
// One letter apart from the text of ALL_TIRES_UP, so use the constants rather than typing the
// texts.
inline constexpr const char* NOT_ALL_TIRES_UP = "onata";
inline constexpr const char* FRONT_FLIP = "frontflip";
inline constexpr const char* BACK_FLIP = "backflip";
inline constexpr const char* SHOW_AIRTIME = "showairtime";
inline constexpr const char* ADD_AIRTIME = "addairtime";
inline constexpr const char* ADD_LANDING = "addlanding";
inline constexpr const char* SHOW_LANDING = "showlanding";
inline constexpr const char* CAR_RESCUED = "crcrescu";
inline constexpr const char* GADGET_COLLECTED = "gadgetcollected";
inline constexpr const char* ACTIVE_GADGET_COLLECTED = "sagcoll";
inline constexpr const char* ACTIVE_GADGETS_UPDATE = "magcupdate";
inline constexpr const char* THUNDER_PARTICLES = "tpthunder";
inline constexpr const char* BUILDING_PARTICLES = "partcol";
inline constexpr const char* SPAWN_PARTICLES = "tpmemitp";
inline constexpr const char* RESOURCE_BUILDING_DESTROYED = "resbuild_dest";
inline constexpr const char* BADGE_UPDATE = "mh_cu";
// tutorial checkpoints
inline constexpr const char* TUTORIAL_MAINMENU = "tutorial.mainmenu";
inline constexpr const char* TUTORIAL_PREVIEW = "tutorial.preview";
inline constexpr const char* TUTORIAL_GARAGE = "tutorial.garage";
// Begins with the text of TUTORIAL_GARAGE, but the bus does not match prefixes: a listener for
// "tutorial.garage" does not hear this one.
inline constexpr const char* TUTORIAL_GARAGE_CARBUYABLE = "tutorial.garage.carbuyable";
inline constexpr const char* TUTORIAL_CARINMAINTENANCE = "tutorial.carinmaintenance";
inline constexpr const char* TUTORIAL_EDITTRACK = "tutorial.edittrackstate";
inline constexpr const char* TUTORIAL_EDITTRACKPARTS = "tutorial.edittrackpartsstate";
inline constexpr const char* TUTORIAL_RPMGAMESTARTED = "tutorial.rpmgamestarted";
inline constexpr const char* TUTORIAL_TRACKINITIALIZED = "tutorial.trackinitialized";
inline constexpr const char* TUTORIAL_ORBVISIBLE = "tutorial.orbvisible";
inline constexpr const char* TUTORIAL_POPUPCLOSE = "tutorial.popupclose";
inline constexpr const char* TUTORIAL_OVERLAYCLOSE = "tutorial.overlayclose";
inline constexpr const char* TUTORIAL_COLLECTRESOURCE = "tutorial.collectresource";
// Turn this into a std::string before adding the level. Adding the number 3 to the bare pointer
// would skip three characters and give "orial.playerlevel".
inline constexpr const char* TUTORIAL_PLAYERLEVEL = "tutorial.playerlevel";  // + level
// This and the next two names do not start with "tutorial.", so a test for that prefix misses
// them.
inline constexpr const char* TUT_OPEN_SHOP = "tut_ev_openshop";
inline constexpr const char* TUT_OPEN_CHAT = "tut_ev_openchat";
inline constexpr const char* TUT_OPEN_QUEST = "tut_ev_openquest";
}  // namespace GameEventNames
