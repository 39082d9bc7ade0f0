#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Callbacks the frame loop runs every frame with the real elapsed seconds,
// after the enter-frame event and before the render event (the tween
// manager registers here). They keep running while the game's update cycle
// is paused. A hook may add or remove hooks, itself included.
using FrameHookId = std::uint64_t;

FrameHookId addFrameHook(std::function<void(double seconds)> hook);
void removeFrameHook(FrameHookId id);
void runFrameHooks(double seconds);

}  // namespace platform
