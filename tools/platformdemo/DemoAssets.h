#pragma once
#include <string>

// Writes the demo's own atlas ("demo.png" + "demo.json") and bitmap font
// ("demofont.fnt", glyphs in the atlas images "font_0" white and "font_1"
// black) into a folder. Returns false with a message on failure.
bool writeDemoAssets(const std::string& folder, std::string& error);
