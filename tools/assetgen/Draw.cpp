/*
 * Wraps cairo with the colour, shape, text and random helpers that picture drawing builds on. The
 * path helpers, roundedRect and starPath, only add an outline, which the caller then fills or
 * strokes, for example with fillVertical. Names map to colours through hashName, and Rng depends
 * on nothing but its seed, so repeated runs give the same values.
 */
#include "Draw.h"

#include "Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

// A new ARGB32 surface starts fully transparent, and the returned pointer owns it.
SurfacePtr makeSurface(int width, int height)
{
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

// Up to 1 the channels are multiplied. Above 1 they move towards white by f - 1, so 0.6 at f =
// 1.25 becomes 0.7, and from 2 on the result is white. Alpha is kept.
Color Color::shade(double f) const
{
    if (f <= 1) return {r * f, g * f, b * f, a};
    double t = std::min(1.0, f - 1);
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

static Color hexColor(const std::string& hex, Color fallback)
{
    if (hex.size() != 6 && hex.size() != 8) return fallback;
    // Checking every digit first keeps std::stoi from throwing or accepting a half-valid pair. A
    // leading '#' already fails the length test.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return fallback;
    auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0; };
    return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0};
}

Color parseColor(const std::string& text, Color fallback)
{
    static const std::map<std::string, Color> named = {
        {"red", {0.86, 0.16, 0.14}},    {"green", {0.22, 0.72, 0.24}},  {"blue", {0.16, 0.42, 0.86}},
        {"yellow", {0.98, 0.80, 0.12}}, {"black", {0.08, 0.08, 0.10}},  {"white", {0.97, 0.97, 0.97}},
        {"orange", {0.98, 0.52, 0.10}}, {"purple", {0.58, 0.24, 0.80}}, {"grey", {0.55, 0.56, 0.58}},
        {"cyan", {0.20, 0.80, 0.92}},   {"gold", {0.96, 0.74, 0.16}},   {"pink", {0.96, 0.40, 0.70}},
    };
    if (text.empty()) return fallback;
    auto it = named.find(text);
    if (it != named.end()) return it->second;
    return hexColor(text, fallback);
}

uint32_t hashName(const std::string& name)
{
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color colorFromName(const std::string& name)
{
    static const Color palette[] = {{0.16, 0.42, 0.86}, {0.22, 0.66, 0.30}, {0.86, 0.36, 0.16}, {0.58, 0.26, 0.78},
                                    {0.10, 0.62, 0.66}, {0.80, 0.20, 0.36}, {0.86, 0.62, 0.10}, {0.32, 0.40, 0.56}};
    // Changing the number or order of the palette entries recolours existing names.
    return palette[hashName(name) % (sizeof(palette) / sizeof(palette[0]))];
}

void setColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side so corners cannot overlap: a 10 x 40 box asked
    // for 8 gets 5.
    radius = std::min({radius, w / 2, h / 2});
    // Stops cairo from joining an earlier point to the first arc. The straight sides are the lines
    // cairo_arc adds from the end of one arc to the start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom, bool preserve)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference, so the pattern stays valid as its source.
    cairo_pattern_destroy(p);
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const Color& color,
               double maxSize)
{
    if (text.empty() || w <= 2 || h <= 2) return;
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = maxSize > 0 ? maxSize : h * 0.6;
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        // Shrinks by a tenth per round, as in 24, 21.6, 19.44, until the ink fits 90% of the box.
        // The floor near 4 ends the loop, so very long text may still stick out.
        if ((ext.width <= w * 0.9 && ext.height <= h * 0.9) || size <= 4) break;
        size *= 0.9;
    }
    // Subtracting the bearings centres the visible ink, not the pen origin.
    double tx = x + (w - ext.width) / 2 - ext.x_bearing;
    double ty = y + (h - ext.height) / 2 - ext.y_bearing;
    cairo_move_to(cr, tx + 1, ty + 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45 * color.a);
    cairo_show_text(cr, text.c_str());
    cairo_move_to(cr, tx, ty);
    setColor(cr, color);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between outer and inner radius. The -90 degrees
        // put the first tip at the top, since y grows downwards.
        double a = rotation - M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

uint32_t Rng::next()
{
    // A xorshift step never leaves zero, which is why the constructor replaces a zero seed. A
    // state other than zero never becomes zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Rng::unit()
{
    // Uses the low 24 bits, so the largest result is 0xFFFFFF / 0x1000000, just below 1.
    return (next() & 0xFFFFFF) / double(0x1000000);
}
