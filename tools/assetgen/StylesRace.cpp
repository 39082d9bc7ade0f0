// Pictures of the race: track surfaces, cars, jets, beams, gauges, tutorial pictures.
#include "Styles.h"

#include <cctype>
#include <cmath>

namespace {

// Draws fn at (x, y) and at its wrapped copies, so that textures tile without seams.
template <class Fn>
void wrapped(double w, double h, double x, double y, Fn fn)
{
    for (double dx : {-w, 0.0, w})
        for (double dy : {-h, 0.0, h}) fn(x + dx, y + dy);
}

void speckles(cairo_t* cr, const StyleInput& in, Rng& rng, int count, double size, const Color& a, const Color& b)
{
    for (int i = 0; i < count; ++i) {
        double x = rng.unit() * in.w, y = rng.unit() * in.h, s = size * (0.5 + rng.unit());
        double t = rng.unit();
        Color c{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        wrapped(in.w, in.h, x, y, [&](double px, double py) {
            cairo_rectangle(cr, px, py, s, s);
            setColor(cr, c);
            cairo_fill(cr);
        });
    }
}

// Seamless track surface texture: "street", "grass", "dirt", "snow", "ice", "prem".
void surface(cairo_t* cr, const StyleInput& in)
{
    std::string kind = in.arg.empty() ? in.name : in.arg;
    Rng rng(hashName(kind));
    double w = in.w, h = in.h;
    if (kind.find("grass") != std::string::npos) {
        cairo_set_source_rgb(cr, 0.42, 0.28, 0.16);
        cairo_paint(cr);
        speckles(cr, in, rng, 500, 3, {0.35, 0.22, 0.12, 1}, {0.52, 0.36, 0.20, 1});
        cairo_rectangle(cr, 0, 0, w, h * 0.25);
        fillVertical(cr, 0, h * 0.25, {0.30, 0.75, 0.22}, {0.20, 0.55, 0.15});
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 140; ++i) {
            double x = rng.unit() * w, len = h * (0.05 + 0.08 * rng.unit()), lean = (rng.unit() - 0.5) * 4;
            for (double px : {x - w, x, x + w}) {
                cairo_move_to(cr, px, h * 0.25);
                cairo_line_to(cr, px + lean, h * 0.25 - len);
            }
            cairo_set_source_rgba(cr, 0.25, 0.70 + 0.2 * rng.unit(), 0.18, 0.9);
            cairo_stroke(cr);
        }
        speckles(cr, {in.name, in.arg, w, h * 0.25, 0}, rng, 120, 2, {0.2, 0.5, 0.12, 1}, {0.45, 0.85, 0.3, 1});
    } else if (kind.find("dirt") != std::string::npos) {
        cairo_set_source_rgb(cr, 0.55, 0.38, 0.22);
        cairo_paint(cr);
        speckles(cr, in, rng, 900, 3, {0.40, 0.26, 0.14, 1}, {0.70, 0.52, 0.32, 1});
        speckles(cr, in, rng, 60, 7, {0.45, 0.42, 0.38, 1}, {0.62, 0.58, 0.52, 1});  // pebbles
    } else if (kind.find("snow") != std::string::npos) {
        // Snow and ice are drawn at about half the brightness they show in a
        // race: the race's glow adds a blurred copy of the frame on top, which
        // would turn brighter colours into a band of full white.
        cairo_set_source_rgb(cr, 0.50, 0.53, 0.58);
        cairo_paint(cr);
        speckles(cr, in, rng, 700, 3, {0.43, 0.47, 0.54, 1}, {0.56, 0.58, 0.62, 1});
        cairo_rectangle(cr, 0, h * 0.2, w, h * 0.8);
        fillVertical(cr, h * 0.2, h, {0.48, 0.51, 0.56, 0}, {0.36, 0.41, 0.50, 0.8});
    } else if (kind.find("ice") != std::string::npos) {
        cairo_set_source_rgb(cr, 0.30, 0.45, 0.54);
        cairo_paint(cr);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 40; ++i) {  // diagonal cracks and glints
            double x = rng.unit() * w, y = rng.unit() * h, len = w * (0.05 + 0.15 * rng.unit());
            wrapped(w, h, x, y, [&](double px, double py) {
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + len, py - len * 0.6);
            });
            cairo_set_source_rgba(cr, 0.7, 0.8, 0.85, 0.35 + 0.4 * rng.unit());
            cairo_stroke(cr);
        }
        speckles(cr, in, rng, 200, 2, {0.26, 0.41, 0.50, 1}, {0.46, 0.54, 0.58, 1});
    } else if (kind.find("prem") != std::string::npos) {
        cairo_set_source_rgb(cr, 0.32, 0.12, 0.46);
        cairo_paint(cr);
        cairo_set_line_width(cr, w / 16);
        for (int i = -8; i < 16; i += 2) {  // diagonal gold stripes; 8 stripes across keep the tile seamless
            cairo_move_to(cr, i * w / 8, h);
            cairo_line_to(cr, i * w / 8 + h, 0);
        }
        cairo_set_source_rgba(cr, 0.96, 0.74, 0.16, 0.8);
        cairo_stroke(cr);
        speckles(cr, in, rng, 150, 2, {1, 0.9, 0.5, 0.8}, {1, 1, 1, 0.9});
    } else {  // street: asphalt with a kerb line
        cairo_set_source_rgb(cr, 0.28, 0.28, 0.30);
        cairo_paint(cr);
        speckles(cr, in, rng, 1500, 2, {0.18, 0.18, 0.20, 1}, {0.45, 0.45, 0.47, 1});
        cairo_rectangle(cr, 0, 0, w, h * 0.06);
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.80);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {  // dashed centre line
            cairo_rectangle(cr, i * w / 4, h * 0.12, w / 8, h * 0.03);
            cairo_set_source_rgb(cr, 0.95, 0.85, 0.2);
            cairo_fill(cr);
        }
    }
}

// Car body seen from the side, facing right; the argument (or the name) picks the colour.
void carBody(cairo_t* cr, const StyleInput& in)
{
    std::string stem = in.name;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    Color c = in.arg.empty() ? colorFromName(stem) : parseColor(in.arg, {});
    double w = in.w, h = in.h, bob = (in.frame % 2) * 0.5;
    cairo_move_to(cr, w * 0.02, h * 0.35 + bob);
    cairo_line_to(cr, w * 0.30, h * 0.30 + bob);
    cairo_line_to(cr, w * 0.42, h * 0.05 + bob);
    cairo_line_to(cr, w * 0.72, h * 0.05 + bob);
    cairo_line_to(cr, w * 0.86, h * 0.32 + bob);
    cairo_line_to(cr, w * 0.98, h * 0.42 + bob);
    cairo_line_to(cr, w * 0.98, h * 0.80 + bob);
    cairo_line_to(cr, w * 0.02, h * 0.82 + bob);
    cairo_close_path(cr);
    fillVertical(cr, 0, h, c.shade(1.35), c.shade(0.7), true);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, c.shade(0.35));
    cairo_stroke(cr);
    // window
    cairo_move_to(cr, w * 0.45, h * 0.12 + bob);
    cairo_line_to(cr, w * 0.68, h * 0.12 + bob);
    cairo_line_to(cr, w * 0.78, h * 0.32 + bob);
    cairo_line_to(cr, w * 0.40, h * 0.32 + bob);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.7, 0.9, 1, 0.9);
    cairo_fill(cr);
    // stripe and lights
    cairo_rectangle(cr, w * 0.05, h * 0.52 + bob, w * 0.9, h * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.93, h * 0.45 + bob, w * 0.05, h * 0.1);
    cairo_set_source_rgb(cr, 1, 0.95, 0.5);
    cairo_fill(cr);
}

// Tire: rubber ring, rim and spokes (the spokes show the wheel turning).
void tire(cairo_t* cr, const StyleInput& in)
{
    double cx = in.w / 2, cy = in.h / 2, r = std::min(in.w, in.h) / 2 - 1;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.08);
    for (int i = 0; i < 24; ++i) {  // tread
        double a = i * M_PI / 12;
        cairo_move_to(cr, cx + r * 0.85 * std::cos(a), cy + r * 0.85 * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.24);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, {0.9, 0.9, 0.92}, {0.5, 0.5, 0.55});
    cairo_set_line_width(cr, r * 0.1);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
    }
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.12, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_fill(cr);
}

// Jet flame pointing left from the right edge; its length flickers by frame.
void jet(cairo_t* cr, const StyleInput& in)
{
    double len = in.w * (0.7 + 0.1 * (in.frame % 4));
    double x0 = in.w, x1 = in.w - std::min(in.w, len);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.65, 0.1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.1, 0.0, 0);
    cairo_move_to(cr, x0, in.h * 0.15);
    cairo_curve_to(cr, x0 - len * 0.4, in.h * 0.05, x1 + len * 0.2, in.h * 0.4, x1, in.h * 0.5);
    cairo_curve_to(cr, x1 + len * 0.2, in.h * 0.6, x0 - len * 0.4, in.h * 0.95, x0, in.h * 0.85);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Beams: a bright band along the long side (the head-start beam lies, the drone laser
// stands); the argument is the colour.
void beam(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {0.3, 0.9, 1});
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    // The beam runs along the picture's long side, bright in its middle.
    cairo_pattern_t* p =
        in.w >= in.h ? cairo_pattern_create_linear(0, 0, 0, in.h) : cairo_pattern_create_linear(0, 0, in.w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A wooden plank of a bridge.
void plank(cairo_t* cr, const StyleInput& in)
{
    roundedRect(cr, 0.5, 0.5, in.w - 1, in.h - 1, 3);
    fillVertical(cr, 0, in.h, {0.72, 0.50, 0.28}, {0.45, 0.30, 0.16}, true);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.3, 0.18, 0.08);
    cairo_stroke(cr);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, 3, in.h * i / 3.0);
        cairo_line_to(cr, in.w - 3, in.h * i / 3.0 + 1);
    }
    cairo_set_source_rgba(cr, 0.3, 0.18, 0.08, 0.6);
    cairo_stroke(cr);
    for (double x : {0.15, 0.85}) {
        cairo_arc(cr, in.w * x, in.h / 2, std::min(3.0, in.h / 6), 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_fill(cr);
    }
}

// Rev meter pieces: "bg" (a bar with a scale), "area" (the green head-start
// window, stretched sideways by the game), "needle" (a vertical marker that
// hangs from the middle of its top edge and slides along the bar).
void gauge(cairo_t* cr, const StyleInput& in)
{
    std::string part = in.arg;
    if (part.empty())
        part = in.name.find("needle") != std::string::npos ? "needle"
               : in.name.find("area") != std::string::npos ? "area"
                                                           : "bg";
    if (part == "needle") {
        roundedRect(cr, 1, 0, in.w - 2, in.h - 1, std::min(3.0, in.w / 3));
        setColor(cr, {0.95, 0.15, 0.1});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, {0.25, 0.02, 0.02});
        cairo_stroke(cr);
        cairo_rectangle(cr, in.w / 2 - 1, 3, 2, in.h - 7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
        return;
    }
    if (part == "area") {
        cairo_rectangle(cr, 0, 0, in.w, in.h);
        fillVertical(cr, 0, in.h, {0.35, 0.95, 0.4, 0.85}, {0.1, 0.7, 0.2, 0.85});
        return;
    }
    const double r = std::min(8.0, in.h / 4);
    roundedRect(cr, 1.5, 1.5, in.w - 3, in.h - 3, r);
    fillVertical(cr, 0, in.h, {0.25, 0.25, 0.3, 0.9}, {0.08, 0.08, 0.1, 0.9}, true);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_stroke(cr);
    // The scale across the part of the bar the needle travels (0.88 of it).
    cairo_set_line_width(cr, 2);
    for (int i = 0; i <= 10; ++i) {
        const double x = in.w * (0.06 + 0.088 * i);
        cairo_move_to(cr, x, in.h * (i % 5 == 0 ? 0.62 : 0.74));
        cairo_line_to(cr, x, in.h - 4);
    }
    cairo_stroke(cr);
}

// Red warning glow in one corner (top left); the game mirrors it for the others.
void corner(cairo_t* cr, const StyleInput& in)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, std::max(in.w, in.h));
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.1, 0.05, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.1, 0.05, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Tap zones of the race: "acc" (right pedal) or "break" (left pedal).
void pedal(cairo_t* cr, const StyleInput& in)
{
    bool acc = in.arg == "acc" || (in.arg.empty() && in.name.find("acc") != std::string::npos);
    Color c = acc ? Color{0.2, 0.8, 0.3, 0.85} : Color{0.9, 0.25, 0.2, 0.85};
    roundedRect(cr, 2, 2, in.w - 4, in.h - 4, std::min(in.w, in.h) * 0.2);
    fillVertical(cr, 0, in.h, c.shade(1.3), c.shade(0.7), true);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    if (acc) {
        drawSymbol(cr, "play", in.w / 2, in.h / 2, std::min(in.w, in.h) * 0.6, {1, 1, 1, 1});
    } else {
        cairo_save(cr);
        cairo_translate(cr, in.w / 2, in.h / 2);
        cairo_rotate(cr, M_PI);
        drawSymbol(cr, "play", 0, 0, std::min(in.w, in.h) * 0.6, {1, 1, 1, 1});
        cairo_restore(cr);
    }
}

// Tutorial pictures: a phone with the finger on the zone to use.
// Arguments: "acc", "break", "orbs1", "orbs2", "leandown".
void tutorialPicture(cairo_t* cr, const StyleInput& in)
{
    std::string kind = in.arg.empty() ? in.name : in.arg;
    double w = in.w, h = in.h;
    roundedRect(cr, w * 0.05, h * 0.1, w * 0.9, h * 0.8, h * 0.08);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.1, h * 0.16, w * 0.8, h * 0.68);
    fillVertical(cr, h * 0.16, h * 0.84, {0.45, 0.7, 0.95}, {0.8, 0.9, 1});
    cairo_rectangle(cr, w * 0.1, h * 0.7, w * 0.8, h * 0.14);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
    cairo_fill(cr);
    drawSymbol(cr, "car", w * 0.5, h * 0.6, h * 0.25, {0.9, 0.3, 0.2, 1});
    auto finger = [&](double x, double y, const Color& c) {
        cairo_arc(cr, x, y, h * 0.09, 0, 2 * M_PI);
        setColor(cr, c.withAlpha(0.5));
        cairo_fill(cr);
        cairo_arc(cr, x, y, h * 0.05, 0, 2 * M_PI);
        setColor(cr, c);
        cairo_fill(cr);
    };
    if (kind.find("acc") != std::string::npos) {
        finger(w * 0.8, h * 0.45, {0.2, 0.9, 0.3, 1});
    } else if (kind.find("break") != std::string::npos) {
        finger(w * 0.2, h * 0.45, {0.95, 0.25, 0.2, 1});
    } else if (kind.find("orbs") != std::string::npos) {
        bool second = kind.find('2') != std::string::npos;
        cairo_arc(cr, w * (second ? 0.55 : 0.75), h * 0.45, h * 0.08, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.95, 0.15, 0.12);
        cairo_fill(cr);
        if (second) drawSymbol(cr, "star", w * 0.55, h * 0.3, h * 0.2, {1, 0.9, 0.2, 1});
    } else if (kind.find("lean") != std::string::npos) {
        finger(w * 0.2, h * 0.45, {0.95, 0.6, 0.1, 1});
        cairo_arc(cr, w * 0.5, h * 0.55, h * 0.22, M_PI * 1.1, M_PI * 1.6);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    }
}

}  // namespace

void addRaceStyles(StyleTable& t)
{
    t["surface"] = {256, 256, surface};
    t["car"] = {84, 34, carBody};
    t["tire"] = {64, 64, tire};
    t["jet"] = {48, 24, jet};
    t["beam"] = {600, 100, beam};
    t["plank"] = {60, 30, plank};
    t["gauge"] = {256, 140, gauge};
    t["corner"] = {128, 128, corner};
    t["pedal"] = {160, 160, pedal};
    t["tutorial"] = {320, 240, tutorialPicture};
}
