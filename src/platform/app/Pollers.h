#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Work that completes outside the frame (HTTP transfers, SQL statements,
// sound loads) is handed back to the game thread by a poller. The frame loop
// runs every poller once between frames, in registration order, so
// completions arrive between frames on the one thread. Tests that run
// without the loop call runPollers() themselves.
using PollerId = std::uint64_t;

PollerId registerPoller(std::function<void()> poll);
void unregisterPoller(PollerId id);
void runPollers();

// Whether such work is under way (a transfer in flight, a statement not yet
// answered). A loop on the frame clock keeps real time while it is, so the
// game's own waits for outside work are as long as the work takes.
PollerId registerOutsideWork(std::function<bool()> busy);
void unregisterOutsideWork(PollerId id);
bool outsideWorkBusy();

}  // namespace platform
