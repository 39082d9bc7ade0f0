#pragma once
// Drawing styles: a keyword of the name lists picks the function that draws
// the picture. Each style has a default size used when the list gives none.

#include "Draw.h"
#include "NameList.h"
#include "Sprite.h"

#include <functional>
#include <map>
#include <string>

struct StyleInput {
    std::string name;
    std::string arg;  // text after ':' in the style token, may be empty
    double w = 0, h = 0;
    int frame = 0;  // the trailing number of the name (frame of a clip), 0 when none
};

using StyleFn = std::function<void(cairo_t*, const StyleInput&)>;

struct Style {
    int defaultWidth = 64;   // pixels
    int defaultHeight = 64;  // pixels
    StyleFn draw;
};

using StyleTable = std::map<std::string, Style>;

const StyleTable& styles();
void addBasicStyles(StyleTable& table);
void addIconStyles(StyleTable& table);
void addClipStyles(StyleTable& table);
void addRaceStyles(StyleTable& table);

// Draws one listed picture; an unknown or missing style draws a labelled box.
Sprite drawSprite(const ImageSpec& spec, std::string* warning = nullptr);
// The fallback picture every atlas holds.
Sprite drawMissing();
// Number at the end of a name ("coinani_5_3" -> 3), 0 when there is none.
int trailingNumber(const std::string& name);
// A grey labelled box: the look of unknown styles.
void drawBox(cairo_t* cr, const StyleInput& in);
// A symbol of the icon style ("cross", "check", "star", ...); false when unknown.
bool drawSymbol(cairo_t* cr, const std::string& symbol, double cx, double cy, double size, const Color& ink);
