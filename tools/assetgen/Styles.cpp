/*
 * Turns the style word of a listed picture into a finished sprite. The table of styles is built on
 * first use and shared from then on; drawSprite looks the word up, settles the size, paints on a
 * new surface and flushes it before handing it over. A word not in the table is drawn by drawBox.
 */
#include "Styles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

const StyleTable& styles()
{
    static const StyleTable table = [] {
        StyleTable t;
        addBasicStyles(t);
        addIconStyles(t);
        addClipStyles(t);
        addRaceStyles(t);
        // other names for the same drawings
        t["carbody"] = t["car"];
        // The copies must follow the add calls: indexing a missing key would insert a style with
        // no draw function.
        t["trail"] = t["particle"];
        t["item"] = t["box"];
        return t;
    }();
    return table;
}

int trailingNumber(const std::string& name)
{
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    // Seven or more digits count as no number, which keeps stoi within range.
    if (i == name.size() || name.size() - i > 6) return 0;
    return std::stoi(name.substr(i));
}

void drawBox(cairo_t* cr, const StyleInput& in)
{
    Color c = colorFromName(in.name);
    roundedRect(cr, 1, 1, in.w - 2, in.h - 2, std::min(in.w, in.h) * 0.15);
    // The stroke below adds no path of its own, so it relies on this fill keeping the rectangle.
    fillVertical(cr, 0, in.h, c.shade(1.3), c.shade(0.7), true);
    cairo_set_line_width(cr, 2);
    setColor(cr, c.shade(0.4));
    cairo_stroke(cr);
    drawLabel(cr, in.name, 3, 3, in.w - 6, in.h - 6, {1, 1, 1, 1});
}

Sprite drawSprite(const ImageSpec& spec, std::string* warning)
{
    const StyleTable& table = styles();
    auto it = table.find(spec.style);
    const Style* style = it == table.end() ? nullptr : &it->second;
    if (!style && warning)
        *warning = spec.style.empty() ? "" : "unknown style '" + spec.style + "', drawing a labelled box";
    // A listed size wins, then the style's default, then 64; width and height are settled
    // separately.
    int w = spec.width > 0 ? spec.width : (style ? style->defaultWidth : 64);
    int h = spec.height > 0 ? spec.height : (style ? style->defaultHeight : 64);
    Sprite sprite{spec.name, w, h, makeSurface(w, h)};
    cairo_t* cr = cairo_create(sprite.surface.get());
    StyleInput in{spec.name, spec.arg, double(w), double(h), trailingNumber(spec.name)};
    if (style) style->draw(cr, in);
    else drawBox(cr, in);
    cairo_destroy(cr);
    // Cairo needs the flush before pixels are read directly.
    cairo_surface_flush(sprite.surface.get());
    return sprite;
}

Sprite drawMissing()
{
    const int size = 32;
    Sprite sprite{"missinggfx", size, size, makeSurface(size, size)};
    cairo_t* cr = cairo_create(sprite.surface.get());
    // Magenta and black checks: unmistakable wherever a picture is missing.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            if ((x + y) % 2) cairo_set_source_rgb(cr, 1, 0, 1);
            else cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
            cairo_rectangle(cr, x * 8, y * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    cairo_surface_flush(sprite.surface.get());
    return sprite;
}
