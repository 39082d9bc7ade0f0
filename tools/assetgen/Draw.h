#pragma once
// Small drawing helpers shared by the styles.

#include <cairo.h>

#include <cstdint>
#include <string>

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    Color shade(double f) const;  // f < 1 darker, f > 1 lighter
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// "red", "green", ... or RRGGBB / RRGGBBAA hex; fallback when neither.
Color parseColor(const std::string& text, Color fallback);
// A stable colour picked from a name's hash (used for generic icons).
Color colorFromName(const std::string& name);

void setColor(cairo_t* cr, const Color& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path with a vertical gradient from top colour to bottom colour.
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom, bool preserve = false);
// Centred text in the box, shrunk until it fits.
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const Color& color,
               double maxSize = 0);
// A five-pointed star centred at (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation = 0);
// Deterministic pseudo-random numbers for textures.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t next();
    double unit();  // [0, 1)
};
uint32_t hashName(const std::string& name);
