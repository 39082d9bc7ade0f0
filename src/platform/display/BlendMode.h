#pragma once

namespace platform {

// How a drawn pixel combines with what is under it (colours are premultiplied).
//   Normal: src + dst * (1 - srcAlpha)   Add: src + dst   None: src replaces dst
// Auto takes the parent's mode.
enum class BlendMode { Auto, Normal, Add, None };

}  // namespace platform
