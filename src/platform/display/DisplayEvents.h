#pragma once

namespace platform {

// Event type names dispatched by the display list.
namespace DisplayEvents {
inline constexpr const char* ADDED = "added";                  // bubbles; on the child
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";  // whole subtree, every time
inline constexpr const char* REMOVED = "removed";              // bubbles; on the child
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";  // data: double seconds passed
inline constexpr const char* RENDER = "render";           // on the stage, before drawing
inline constexpr const char* RESIZE = "resize";           // on the stage; data: Point (device px)
inline constexpr const char* CONTEXT_LOST = "contextLost";
inline constexpr const char* CONTEXT_RESTORED = "contextRestored";
inline constexpr const char* TOUCH = "touch";       // data: TouchEvent
inline constexpr const char* KEY_DOWN = "keyDown";  // data: KeyboardEvent
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* TEXT_INPUT = "textInput";  // on the stage; data: std::string
inline constexpr const char* ACTIVATE = "activate";     // window gained focus
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* COMPLETE = "complete";  // a clip reached its last frame
}  // namespace DisplayEvents

}  // namespace platform
