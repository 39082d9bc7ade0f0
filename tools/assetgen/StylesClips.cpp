// Frames of the looping clips. The frame is the trailing number of the name
// (1-based); the argument may give the number of frames of the loop.
#include "Styles.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns the 1-based frame into a position from 0 up to, but not including, 1, so the last frame
// leads back into the first. With 8 frames, frame 3 gives 0.25, frame 8 gives 0.875 and frame 9
// wraps to 0. A name without a number counts as the first frame.
double phase(const StyleInput& in, int defaultCount)
{
    // atoi gives 0 for empty or wordy text, which then selects the default count.
    int count = std::atoi(in.arg.c_str());
    if (count <= 0) count = defaultCount;
    int frame = in.frame > 0 ? in.frame - 1 : 0;
    return double(frame % count) / count;
}

// Gradient and circle share the radius, so an outer colour with zero alpha fades out with no
// visible rim. The fill also clears the path, and callers can start a new one right away.
void radialGlow(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A coin turning about its vertical axis; names with "_5_" carry a 5.
void coinFrame(cairo_t* cr, const StyleInput& in)
{
    double a = phase(in, 8) * 2 * M_PI;
    // The cosine is the apparent width of the turning coin. The floor of 0.12 keeps a sliver
    // visible edge-on and keeps the scale away from 0, which Cairo rejects as a matrix that cannot
    // be inverted. Of 8 frames, the first has full width, the second 0.71 and the third 0.12.
    double sx = std::max(0.12, std::fabs(std::cos(a)));
    bool five = in.name.find("_5_") != std::string::npos;
    Color face = five ? Color{0.98, 0.62, 0.14} : Color{0.98, 0.80, 0.18};
    double r = std::min(in.w, in.h) / 2 - 2;
    cairo_save(cr);
    cairo_translate(cr, in.w / 2, in.h / 2);
    cairo_scale(cr, sx, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    fillVertical(cr, -r, r, face.shade(1.4), face.shade(0.75), true);
    // Stroked while the squeeze is in force, so the rims get thinner at the sides as the coin
    // turns.
    cairo_set_line_width(cr, 3);
    setColor(cr, face.shade(0.55));
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, r * 0.68, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    setColor(cr, face.shade(0.65));
    cairo_stroke(cr);
    // The sign appears only while the front faces the viewer: in a loop of 8 those are frames 1, 2
    // and 8. Testing the signed cosine rather than sx keeps it off the back.
    if (std::cos(a) > 0.3) drawLabel(cr, five ? "5" : "$", -r, -r, 2 * r, 2 * r, face.shade(0.55), r);
    cairo_restore(cr);
}

// Booster pad: chevrons sliding to the right; the colour depends on the size.
void booster(cairo_t* cr, const StyleInput& in)
{
    Color c = in.name.find("_g_") != std::string::npos   ? Color{0.95, 0.25, 0.15}
              : in.name.find("_m_") != std::string::npos ? Color{0.98, 0.60, 0.10}
                                                         : Color{0.20, 0.75, 0.98};
    double p = phase(in, 7);
    roundedRect(cr, 1, in.h * 0.15, in.w - 2, in.h * 0.7, in.h * 0.2);
    setColor(cr, {0.1, 0.1, 0.14, 0.7});
    cairo_fill(cr);
    cairo_set_line_width(cr, in.h * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Over one loop each chevron moves 0.28 of the width, exactly the distance to the next
        // one, so the end of the loop matches its start.
        double x = in.w * (0.15 + 0.28 * i + 0.28 * p);
        // 0.84 is three spacings. The third chevron starts at 0.71; at p = 5/7 it would stand at
        // 0.91, so it re-enters at 0.07 and heads for 0.15, where the first one begins.
        if (x > in.w * 0.9) x -= in.w * 0.84;
        // i + p runs from 0 to 3 and the sine is 0 at both ends, so a chevron leaving the row and
        // one entering it share the alpha 0.4, with the peak of 1 in the middle.
        double alpha = 0.4 + 0.6 * std::fabs(std::sin((i + p) * M_PI / 3));
        setColor(cr, c.shade(1.2).withAlpha(alpha));
        cairo_move_to(cr, x, in.h * 0.3);
        cairo_line_to(cr, x + in.w * 0.12, in.h * 0.5);
        cairo_line_to(cr, x, in.h * 0.7);
        cairo_stroke(cr);
    }
}

// Gravity field: a violet column with arrows rising through it.
void gravity(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 11);
    cairo_rectangle(cr, 0, 0, in.w, in.h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, in.w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.25, 0.95, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.25, 0.95, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.25, 0.95, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {
        // A growing p lowers y, which moves the arrows up, and fmod brings those that pass the top
        // back in at the bottom. The leading 1.0 keeps the value from going negative, where fmod
        // would return a negative rest. At p = 0 the arrows stand at 0, 1/3 and 2/3 of the height.
        double y = std::fmod(1.0 - p + i / 3.0, 1.0) * in.h;
        cairo_save(cr);
        cairo_translate(cr, in.w / 2, y);
        // A quarter turn anticlockwise points the symbol's x axis upwards. The save and restore
        // around it stop the moves from adding up between arrows.
        cairo_rotate(cr, -M_PI / 2);
        drawSymbol(cr, "arrow", 0, 0, in.w * 0.5, {0.9, 0.8, 1, 0.9});
        cairo_restore(cr);
    }
}

// Pulsing hot sphere.
void heat(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 5);
    // The radius swings between 0.55 and 0.95 of the half size, so the glow stays inside the
    // picture.
    double r = std::min(in.w, in.h) / 2 * (0.75 + 0.2 * std::sin(p * 2 * M_PI));
    radialGlow(cr, in.w / 2, in.h / 2, r, {1, 0.95, 0.6, 1}, {1, 0.3, 0.05, 0});
}

// Resource building: a small bank whose window light blinks; frame 7 onwards glows.
void building(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 10);
    double w = in.w, h = in.h;
    cairo_rectangle(cr, w * 0.15, h * 0.35, w * 0.7, h * 0.6);
    fillVertical(cr, h * 0.35, h * 0.95, {0.85, 0.80, 0.70}, {0.60, 0.55, 0.48});
    cairo_move_to(cr, w * 0.08, h * 0.38);
    cairo_line_to(cr, w * 0.5, h * 0.1);
    cairo_line_to(cr, w * 0.92, h * 0.38);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.70, 0.22, 0.16);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Exactly one window is lit at each step, and the light wanders leftwards: frame 1 lights
        // the left window, frame 2 the right, frame 3 the middle. The factor 10 equals the default
        // frame count; with a longer loop neighbouring frames can share a step.
        bool lit = (int(p * 10) + i) % 3 == 0;
        cairo_rectangle(cr, w * (0.24 + i * 0.2), h * 0.5, w * 0.12, h * 0.18);
        if (lit) cairo_set_source_rgb(cr, 1, 0.9, 0.3);
        else cairo_set_source_rgb(cr, 0.25, 0.3, 0.4);
        cairo_fill(cr);
    }
    drawSymbol(cr, "coin", w * 0.5, h * 0.28, w * 0.22, {});
}

// Debris pieces of a blown-up building.
void debris(cairo_t* cr, const StyleInput& in)
{
    // The name includes the frame number, so each frame scatters differently. The added 7 gives
    // another seed than the plain hash of the name.
    Rng rng(hashName(in.name) + 7);
    for (int i = 0; i < 6; ++i) {
        // Five random numbers go into each piece, in order: x, y, size, angle and red tint.
        // Changing that order redraws the existing debris.
        double cx = in.w * (0.2 + 0.6 * rng.unit()), cy = in.h * (0.2 + 0.6 * rng.unit());
        double s = std::min(in.w, in.h) * (0.1 + 0.12 * rng.unit());
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rng.unit() * M_PI);
        cairo_rectangle(cr, -s / 2, -s / 2, s, s * 0.7);
        cairo_set_source_rgb(cr, 0.55 + 0.2 * rng.unit(), 0.45, 0.38);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Lightning bolt, a different zigzag each frame.
void thunder(cairo_t* cr, const StyleInput& in)
{
    Rng rng(hashName(in.name) + 3);
    radialGlow(cr, in.w / 2, in.h / 2, std::min(in.w, in.h) / 2, {0.7, 0.85, 1, 0.6}, {0.3, 0.5, 1, 0});
    double x = in.w / 2, y = 2;
    cairo_move_to(cr, x, y);
    while (y < in.h - 4) {
        // Each step drops 10 to 18 percent of the height, so the loop ends; y itself runs on
        // unclamped and only the drawn point is held 2 px above the bottom.
        y += in.h * (0.1 + 0.08 * rng.unit());
        x = in.w / 2 + (rng.unit() - 0.5) * in.w * 0.5;
        cairo_line_to(cr, x, std::min(y, in.h - 2));
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgba(cr, 0.5, 0.7, 1, 0.8);
    // The path is kept so that the thin white core can be stroked over the wide blue one.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

// Trigger orb: a glowing red orb that swells.
void trigger(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 5);
    double r = std::min(in.w, in.h) / 2;
    radialGlow(cr, in.w / 2, in.h / 2, r, {1, 0.5, 0.4, 0.9}, {1, 0.1, 0.1, 0});
    // Only the core pulses, between 0.25 and 0.45 of the half size; the glow behind it stays the
    // same.
    cairo_arc(cr, in.w / 2, in.h / 2, r * (0.35 + 0.1 * std::sin(p * 2 * M_PI)), 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.95, 0.15, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Level-up burst: rays growing from the centre until the last frame.
void levelup(cairo_t* cr, const StyleInput& in)
{
    int count = std::max(1, std::atoi(in.arg.c_str()) > 0 ? std::atoi(in.arg.c_str()) : 11);
    // Unlike phase() this does not wrap: frame 1 of 11 gives 1/11, frame 11 gives 1, and later
    // frames stay at 1. A missing number counts as frame 1, so the burst never has size 0.
    double t = std::min(1.0, std::max(1, in.frame) / double(count));
    double cx = in.w / 2, cy = in.h / 2, R = std::min(in.w, in.h) / 2 * t;
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart and are about 14 wide, which leaves gaps. They are filled
        // together as one path, so their translucent colour does not build up near the centre.
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + R * std::cos(a - 0.12), cy + R * std::sin(a - 0.12));
        cairo_line_to(cr, cx + R * std::cos(a + 0.12), cy + R * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.8);
    cairo_fill(cr);
    starPath(cr, cx, cy, R * 0.45, R * 0.2);
    cairo_set_source_rgb(cr, 1, 0.95, 0.6);
    cairo_fill(cr);
}

// The mechanic: a round face with a cap; eyes open, or closed ("closed", or names with "closed").
void face(cairo_t* cr, const StyleInput& in)
{
    bool closed = in.arg == "closed" || in.name.find("closed") != std::string::npos;
    double w = in.w, h = in.h, cx = w / 2, cy = h * 0.55, r = std::min(w, h) * 0.38;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.98, 0.80, 0.62);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.25, 0.15);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // cap
    cairo_arc(cr, cx, cy - r * 0.2, r * 1.02, M_PI, 2 * M_PI);
    // The arc is the upper half of a circle, as y points down; closing it draws the cap's straight
    // lower edge.
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.15, 0.35, 0.75);
    cairo_fill(cr);
    // The peak runs from the middle to 0.3 of a radius beyond the face on the right, in the cap's
    // colour, which is still set.
    cairo_rectangle(cr, cx, cy - r * 0.3, r * 1.3, r * 0.16);
    cairo_fill(cr);
    // eyes
    for (double dx : {-0.35, 0.35}) {
        if (closed) {
            cairo_move_to(cr, cx + r * (dx - 0.14), cy + r * 0.12);
            cairo_line_to(cr, cx + r * (dx + 0.14), cy + r * 0.12);
            cairo_set_line_width(cr, 3);
            cairo_set_source_rgb(cr, 0.2, 0.1, 0.05);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, cx + r * dx, cy + r * 0.1, r * 0.12, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_fill(cr);
        }
    }
    // moustache and smile
    cairo_arc(cr, cx, cy + r * 0.35, r * 0.4, 0.15 * M_PI, 0.85 * M_PI);
    // The arc lies below its centre, from 27 to 153 degrees, and so curves like a smile.
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 0.45, 0.2, 0.1);
    cairo_stroke(cr);
}

// Super-speed glow: a fading streak.
void superspeed(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 4);
    cairo_save(cr);
    cairo_translate(cr, in.w / 2, in.h / 2);
    // Flattens the round glow to the picture's shape: at 128 x 64 the factor 0.5 turns a radius of
    // 64 into a half height of 32.
    cairo_scale(cr, 1, in.h / in.w);
    // Over the default 4 frames the streak grows from 0.8 to 0.95 of the half width while its
    // centre fades from 0.9 to 0.6.
    radialGlow(cr, 0, 0, in.w / 2 * (0.8 + 0.2 * p), {0.6, 0.95, 1, 0.9 - 0.4 * p}, {0.1, 0.5, 1, 0});
    cairo_restore(cr);
}

// Fight drone: body with two rotors whose blades turn each frame.
void drone(cairo_t* cr, const StyleInput& in)
{
    double p = phase(in, 5);
    double w = in.w, h = in.h;
    roundedRect(cr, w * 0.3, h * 0.45, w * 0.4, h * 0.3, h * 0.1);
    fillVertical(cr, h * 0.45, h * 0.75, {0.55, 0.58, 0.62}, {0.25, 0.27, 0.3});
    cairo_arc(cr, w * 0.5, h * 0.6, h * 0.07, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.2, 0.1);
    cairo_fill(cr);
    for (double x : {0.2, 0.8}) {
        cairo_move_to(cr, w * 0.5, h * 0.5);
        cairo_line_to(cr, w * x, h * 0.35);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        cairo_stroke(cr);
        // The blade seen from the side: its half length follows the cosine, about 10 px in frame 1
        // and 3 px in frame 2 at the default width. The 2 px added at each end keep a short blade
        // visible when the cosine is near 0.
        double half = w * 0.16 * std::fabs(std::cos(p * 2 * M_PI));
        cairo_move_to(cr, w * x - half - 2, h * 0.3);
        cairo_line_to(cr, w * x + half + 2, h * 0.3);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
        cairo_stroke(cr);
    }
}

// Soft round particle; the argument (or a colour word in the name) gives its colour.
void particle(cairo_t* cr, const StyleInput& in)
{
    std::string colour = in.arg;
    if (colour.empty())
        for (const char* c : {"red", "green", "blue", "yellow"})
            if (in.name.find(c) != std::string::npos) colour = c;
    Color c = parseColor(colour, {1, 0.9, 0.4});
    double r = std::min(in.w, in.h) / 2;
    // The rim is the same colour with zero alpha, so the particle fades without a dark edge.
    radialGlow(cr, in.w / 2, in.h / 2, r, c.shade(1.6), c.withAlpha(0));
}

}  // namespace

void addClipStyles(StyleTable& t)
{
    t["coinframe"] = {64, 64, coinFrame};
    t["booster"] = {96, 48, booster};
    t["gravity"] = {64, 128, gravity};
    t["heat"] = {64, 64, heat};
    t["building"] = {128, 128, building};
    t["debris"] = {48, 48, debris};
    t["thunder"] = {48, 96, thunder};
    t["trigger"] = {64, 64, trigger};
    t["levelup"] = {128, 128, levelup};
    t["face"] = {96, 96, face};
    t["superspeed"] = {128, 64, superspeed};
    t["drone"] = {64, 48, drone};
    // styles() copies this entry to "trail", so it must be added under this key before that copy
    // is made.
    t["particle"] = {16, 16, particle};
}
