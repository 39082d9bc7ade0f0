// Flat pictures of the interface: boxes, fills, buttons, panels, bars, spinners.
#include "Styles.h"

#include <cmath>

namespace {

// Paint covers the whole surface, so no path is needed; opaque black is handed to parseColor as
// the default.
void solid(cairo_t* cr, const StyleInput& in)
{
    setColor(cr, parseColor(in.arg, {0, 0, 0, 1}));
    cairo_paint(cr);
}

void sky(cairo_t* cr, const StyleInput& in)
{
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    fillVertical(cr, 0, in.h, {0.20, 0.46, 0.86}, {0.70, 0.86, 0.98});
    // a few soft clouds
    Rng rng(hashName(in.name));
    // Each cloud takes three random numbers in a fixed order: centre x, centre y, radius. The seed
    // comes from the name, so one more draw in here would move the later clouds of existing
    // pictures.
    for (int i = 0; i < 5; ++i) {
        double cx = rng.unit() * in.w, cy = (0.15 + rng.unit() * 0.4) * in.h, r = in.h * (0.06 + rng.unit() * 0.05);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        // Three circles side by side, the middle one raised by 0.4 of the radius. Each is filled
        // on its own, so the half-clear white grows denser where they overlap.
        for (int k = -1; k <= 1; ++k) {
            cairo_arc(cr, cx + k * r * 1.1, cy + (k == 0 ? -r * 0.4 : 0), r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// A darkening that lies over a backdrop: clear at the top, a third dark at the bottom.
void shade(cairo_t* cr, const StyleInput& in)
{
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    fillVertical(cr, 0, in.h, {0, 0, 0, 0}, {0, 0, 0, 0.35});
}

// Glossy rounded button; the argument is its colour.
void button(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {0.20, 0.66, 0.26});
    double r = std::min(in.w, in.h) * 0.25;
    // The dark base ends 2 px below the face drawn over it and shows as a lower lip: on a 60 px
    // high button the base reaches 59 and the face 57.
    roundedRect(cr, 1, 2, in.w - 2, in.h - 3, r);
    setColor(cr, c.shade(0.45));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, in.w - 2, in.h - 4, r);
    fillVertical(cr, 1, in.h - 3, c.shade(1.35), c.shade(0.85));
    // The gloss, a faint white over a bit less than the upper half. It must come after the face,
    // or the face would hide it.
    roundedRect(cr, 4, 3, in.w - 8, (in.h - 6) * 0.45, r * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, in.w - 3, in.h - 5, r);
    cairo_set_line_width(cr, 2);
    setColor(cr, c.shade(0.5));
    cairo_stroke(cr);
}

// Nine-slice panel (corners of 15 px); its colour comes from the argument or the name.
void panel(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {0.14, 0.34, 0.70});
    // Words in the name count only without an argument; "black" is tested first and wins over
    // "yellow".
    if (in.arg.empty()) {
        if (in.name.find("black") != std::string::npos) c = {0.06, 0.06, 0.08, 0.88};
        else if (in.name.find("yellow") != std::string::npos) c = {0.96, 0.76, 0.14};
    }
    // The rounding ends 13 px from the edge, inside the 15 px corners, so the slices that get
    // stretched hold only straight borders.
    roundedRect(cr, 1, 1, in.w - 2, in.h - 2, 12);
    fillVertical(cr, 0, in.h, c.shade(1.15), c.shade(0.85), true);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_stroke(cr);
}

// Progress-bar pieces: "bg", "left", "center", "right".
void bar(cairo_t* cr, const StyleInput& in)
{
    std::string part = in.arg;
    if (part.empty()) {
        // There is no break, so the last match in this order wins: a name holding both "bg" and
        // "left" is a left piece.
        for (const char* p : {"bg", "left", "center", "right"})
            if (in.name.find(p) != std::string::npos) part = p;
    }
    Color fill{0.98, 0.72, 0.12};
    double r = in.h / 2;
    if (part == "bg") {
        roundedRect(cr, 0.5, 0.5, in.w - 1, in.h - 1, r);
        setColor(cr, {0.1, 0.1, 0.12, 0.85});
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    // The end pieces are made wider by the radius, so that their inner round corners fall outside
    // the surface and the side facing the centre is flat. At 16 x 24 the radius is 12: the left
    // piece is 28 wide and its right corners start at 16, just past the edge. Any part that is not
    // an end or "bg" becomes the plain centre.
    if (part == "left") roundedRect(cr, 0, 0, in.w + r, in.h, r);
    else if (part == "right") roundedRect(cr, -r, 0, in.w + r, in.h, r);
    else cairo_rectangle(cr, 0, 0, in.w, in.h);
    fillVertical(cr, 0, in.h, fill.shade(1.3), fill.shade(0.8));
}

// Loading spinners and rings: "outer", "inner", "small", "half" (a half ring in the left half).
void spinner(cairo_t* cr, const StyleInput& in)
{
    std::string kind = in.arg;
    // With no argument the name decides, "inner" before "left" before "small". "small" is drawn
    // just like "outer"; only the picture's size makes it smaller.
    if (kind.empty())
        kind = in.name.find("inner") != std::string::npos   ? "inner"
               : in.name.find("left") != std::string::npos  ? "half"
               : in.name.find("small") != std::string::npos ? "small"
                                                            : "outer";
    double cx = in.w / 2, cy = in.h / 2, R = std::min(in.w, in.h) / 2 - 2;
    if (kind == "half") {
        cairo_set_line_width(cr, R * 0.22);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Cairo's y axis points down, so angles grow clockwise: from the bottom at 90 degrees
        // through the left at 180 to the top at 270.
        cairo_arc(cr, cx, cy, R * 0.88, M_PI / 2, 3 * M_PI / 2);
        cairo_stroke(cr);
        return;
    }
    int dots = kind == "inner" ? 8 : 12;
    double ring = kind == "inner" ? R * 0.6 : R * 0.8;
    for (int i = 0; i < dots; ++i) {
        double a = i * 2 * M_PI / dots;
        // Opacity climbs from 0.2 at the first dot to 1 at the last, which gives the ring a head
        // and a tail. Dividing by dots - 1 lets the last dot reach exactly 1.
        double alpha = 0.2 + 0.8 * i / double(dots - 1);
        Color c = kind == "inner" ? Color{0.98, 0.76, 0.14, alpha} : Color{1, 1, 1, alpha};
        setColor(cr, c);
        cairo_arc(cr, cx + ring * std::cos(a), cy + ring * std::sin(a), R * (kind == "inner" ? 0.18 : 0.14), 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
}

// Thin lines (separators, editor lines); the argument is the colour.
void line(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {1, 1, 1, 0.8});
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, in.w, 0);
    // The end stops keep the line's colour and drop only the alpha, so the ends fade out without
    // turning dark. The middle 60 percent has full strength.
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.2, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference from set_source on; this gives back the one made by
    // create.
    cairo_pattern_destroy(p);
}

void grid(cairo_t* cr, const StyleInput& in)
{
    cairo_set_source_rgb(cr, 0.05, 0.16, 0.36);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0.35, 0.65, 1, 0.7);
    cairo_set_line_width(cr, 1);
    // One step, taken from the width, serves rows and columns and so keeps the cells square. A
    // width of 256 gives 16 px; a width of 64 would give 4 and is raised to 8.
    double step = std::max(8.0, in.w / 16);
    // Starting at 0.5 centres the 1 px line on a pixel, so with whole steps it stays sharp instead
    // of smearing over two.
    for (double x = 0.5; x < in.w; x += step) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, in.h);
    }
    for (double y = 0.5; y < in.h; y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, in.w, y);
    }
    // One stroke for the whole grid, since separate strokes would add up the 0.7 alpha and leave
    // brighter dots at the crossings.
    cairo_stroke(cr);
}

void checker(cairo_t* cr, const StyleInput& in)
{
    // A quarter of the shorter side, but at least 4 px: 64 x 64 has 4 x 4 cells of 16, while 8 x 8
    // has 2 x 2 cells of 4. Cells that pass the edge are clipped by the surface.
    double cell = std::max(4.0, std::min(in.w, in.h) / 4);
    for (int y = 0; y * cell < in.h; ++y)
        for (int x = 0; x * cell < in.w; ++x) {
            if ((x + y) % 2) cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
            else cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
            cairo_rectangle(cr, x * cell, y * cell, cell, cell);
            cairo_fill(cr);
        }
}

// The picture's text drawn big: countdown numbers, or the argument's text.
void digit(cairo_t* cr, const StyleInput& in)
{
    // Without an argument the name itself is the text, so a picture named "3" shows a 3.
    std::string text = in.arg.empty() ? in.name : in.arg;
    cairo_arc(cr, in.w / 2, in.h / 2, std::min(in.w, in.h) / 2 - 2, 0, 2 * M_PI);
    setColor(cr, {0.1, 0.1, 0.12, 0.6});
    cairo_fill(cr);
    drawLabel(cr, text, 0, 0, in.w, in.h, {1, 0.86, 0.2, 1}, in.h * 0.7);
}

// Red notification badge (round) with an optional text argument.
void badge(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.name.find("blank") != std::string::npos ? "grey" : "red", {});
    // The 2 px rim is centred on this radius and just touches the edge: at 32 px the radius is 15
    // and the rim reaches 16.
    double r = std::min(in.w, in.h) / 2 - 1;
    cairo_arc(cr, in.w / 2, in.h / 2, r, 0, 2 * M_PI);
    fillVertical(cr, 0, in.h, c.shade(1.3), c.shade(0.8), true);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    if (!in.arg.empty()) drawLabel(cr, in.arg, 0, 0, in.w, in.h, {1, 1, 1, 1});
}

// Upgrade stripes: lit ("on") or dark ("off").
void stripe(cairo_t* cr, const StyleInput& in)
{
    // The argument decides whenever there is one: "off" stays dark even if the name contains
    // "_on".
    bool on = in.arg == "on" || (in.arg.empty() && in.name.find("_on") != std::string::npos);
    Color c = on ? Color{0.25, 0.85, 0.30} : Color{0.25, 0.25, 0.28};
    roundedRect(cr, 1, 1, in.w - 2, in.h - 2, 3);
    fillVertical(cr, 0, in.h, c.shade(1.3), c.shade(0.8));
}

// Race lights: a lamp in a housing, lit ("on") or off.
void light(cairo_t* cr, const StyleInput& in)
{
    bool on = in.arg == "on" || (in.arg.empty() && in.name.find("_on") != std::string::npos);
    double r = std::min(in.w, in.h) / 2;
    cairo_arc(cr, in.w / 2, in.h / 2, r - 1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_fill(cr);
    // The gradient starts up and to the left of the centre, which makes the lamp look round. The
    // lamp fills 0.75 of the half size and leaves the housing as a ring: at 64 px the lamp's
    // radius is 24 and the housing's 31.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(in.w / 2 - r * 0.2, in.h / 2 - r * 0.2, 1, in.w / 2, in.h / 2, r * 0.75);
    if (on) {
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.7, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.05, 0.05);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.2, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.08, 0.08);
    }
    cairo_arc(cr, in.w / 2, in.h / 2, r * 0.75, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Speech bubble with its tail at the left.
void bubble(cairo_t* cr, const StyleInput& in)
{
    // The body starts where the tail's share of the width ends: at 400 px it spans 32 to 398.
    double tail = in.w * 0.08;
    roundedRect(cr, tail, 2, in.w - tail - 2, in.h - 4, std::min(in.w, in.h) * 0.2);
    // The tail is a second subpath that begins 2 px inside the body, so one fill and one stroke
    // serve both.
    cairo_move_to(cr, tail + 2, in.h * 0.3);
    cairo_line_to(cr, 1, in.h * 0.22);
    cairo_line_to(cr, tail + 2, in.h * 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.96);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_stroke(cr);
}

// Splash screen: a title on a dark ("off") or lit ("on") background.
void splash(cairo_t* cr, const StyleInput& in)
{
    bool on = in.arg == "on" || (in.arg.empty() && in.name.find("on") == in.name.size() - 2);
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    if (on) fillVertical(cr, 0, in.h, {0.98, 0.62, 0.12}, {0.80, 0.16, 0.10});
    else fillVertical(cr, 0, in.h, {0.10, 0.12, 0.20}, {0.02, 0.02, 0.05});
    // speed stripes
    cairo_set_line_width(cr, in.h * 0.02);
    // The stripes shrink from both sides as they go down: the first spans 0.1 to 0.9 of the width,
    // the last 0.35 to 0.7.
    for (int i = 0; i < 6; ++i) {
        cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.35 : 0.12);
        double y = in.h * (0.62 + i * 0.05);
        cairo_move_to(cr, in.w * (0.1 + 0.05 * i), y);
        cairo_line_to(cr, in.w * (0.9 - 0.04 * i), y);
        cairo_stroke(cr);
    }
    // The title's band ends at 0.6 of the height, just above the first stripe, whose upper edge is
    // at 0.61.
    drawLabel(cr, "KESTRUN", 0, in.h * 0.25, in.w, in.h * 0.35, on ? Color{1, 1, 1, 1} : Color{0.6, 0.6, 0.7, 1});
}

// Paints no background, so the text stands on the transparent surface.
void label(cairo_t* cr, const StyleInput& in)
{
    drawLabel(cr, in.arg.empty() ? in.name : in.arg, 0, 0, in.w, in.h, {1, 1, 1, 1});
}

}  // namespace

void addBasicStyles(StyleTable& t)
{
    // styles() copies this entry to "item" after the tables are filled, so the key has to stay.
    t["box"] = {96, 64, drawBox};
    t["solid"] = {16, 16, solid};
    t["shade"] = {64, 64, shade};
    t["sky"] = {512, 256, sky};
    t["button"] = {120, 60, button};
    t["panel"] = {32, 32, panel};
    t["bar"] = {16, 24, bar};
    t["spinner"] = {96, 96, spinner};
    t["line"] = {256, 4, line};
    t["grid"] = {256, 256, grid};
    t["checker"] = {64, 64, checker};
    t["digit"] = {96, 96, digit};
    t["badge"] = {32, 32, badge};
    t["stripe"] = {48, 16, stripe};
    t["light"] = {64, 64, light};
    t["bubble"] = {400, 200, bubble};
    t["splash"] = {512, 256, splash};
    t["label"] = {128, 48, label};
}
