#pragma once

namespace platform {

// Sampling of a texture when drawn scaled: nearest texel, or bilinear
// (trilinear when the texture has mipmaps).
enum class TextureSmoothing { None, Bilinear };

}  // namespace platform
