#pragma once
// Renders the bitmap font: one glyph sheet in white ("vantgarde_0") and the
// same layout in black ("vantgarde_1"), plus the AngelCode XML descriptor.

#include "Sprite.h"

#include <string>

struct BitmapFontBuild {
    Sprite white;
    Sprite black;
    std::string descriptor;  // AngelCode XML text of img/vantgarde.fnt
};

constexpr int kFontPixelSize = 48;  // glyph size, pixels (the game scales it)

// false with a message when the font file cannot be used.
bool buildBitmapFont(const std::string& fontFile, BitmapFontBuild& out, std::string& error);
