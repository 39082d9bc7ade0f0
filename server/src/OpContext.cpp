/*
 * Loads the player's two documents on first use and keeps them, so callers of me() and myTrack()
 * edit the same copy until flush() saves it. The track is found through the player document.
 */
#include "OpContext.h"

#include "ApiError.h"

namespace devserver {

json& OpContext::me() {
    if (!me_) {
        me_ = store.player(playerId);
        if (!me_) throw ApiError(401, "unauthorized", "player of the session is gone");
    }
    return *me_;
}

json& OpContext::myTrack() {
    if (!track_) {
        track_ = store.track(me().value("racetrackid", ""));
        if (!track_) throw ApiError(500, "internal", "own track missing");
    }
    return *track_;
}

void OpContext::needWrite() const {
    if (readOnly) throw NeedsWrite{};
}

json OpContext::raw(std::string jsonText) {
    rawTexts.push_back(std::move(jsonText));
    // The number is the index in rawTexts: the first text gets 0.
    return json(std::string("\x01R") + std::to_string(rawTexts.size() - 1));
}

void OpContext::flush() {
    if (readOnly) return;
    // Handed over whole: the documents are not used here after the operation.
    if (me_) store.savePlayer(std::move(*me_));
    if (track_) store.saveTrack(std::move(*track_));
    me_.reset();
    track_.reset();
}

}  // namespace devserver
