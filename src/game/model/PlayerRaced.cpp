/*
 * Reads one raced player's id and time from JSON.
 */
#include "model/PlayerRaced.h"

#include "model/ModelJson.h"

PlayerRaced::PlayerRaced(const nlohmann::json& data)
    : playerId_(ModelJson::readText(data, "playerid")), racedTS_(ModelJson::readReal(data, "ts")) {}
