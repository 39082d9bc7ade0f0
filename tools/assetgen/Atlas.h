#pragma once
// Packs drawn pictures into one power-of-two page and writes
// img/<id>.png and img/<id>.json (frames by name: region and logical frame).

#include "Sprite.h"

#include <string>
#include <vector>

struct AtlasBuild {
    std::string id;
    std::vector<Sprite> sprites;  // names unique
};

// Writes both files into outDir/img; false with a message on failure.
bool writeAtlas(const AtlasBuild& atlas, const std::string& outDir, std::string& error);

constexpr int kAtlasPadding = 2;   // pixels between pictures
constexpr int kAtlasEdgeRing = 1;  // of those, the copied edge around each picture (at most half the padding)
static_assert(2 * kAtlasEdgeRing <= kAtlasPadding, "the rings of two neighbours must not overlap");
