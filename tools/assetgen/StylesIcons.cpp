// Icons: simple symbols, alone or on a round coloured plate; coins, gems and stars.
#include "Styles.h"

#include <cmath>

namespace {

// Draws small vector pictures with cairo: a shared set of named symbols, and the icon, glyph,
// coin, gem and star styles. The styles are entered in a table under their names, and icon, glyph
// and coin hand their symbol to drawSymbol, which picks a branch by name and builds the shape
// around a centre point. Branches lay a path and pass it to the stroke or fill helper, which
// paints it with a dark edge and uses it up. Some symbols are composed by calling drawSymbol again
// at a smaller size. Where drawSymbol returns false, icon and glyph write a text label instead.
void strokeWith(cairo_t* cr, double width, const Color& ink)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same path is stroked twice: first 3 units wider in translucent black, then at the true
    // width in ink. This leaves a dark rim of 1.5 units on either side, so the first stroke must
    // preserve the path.
    cairo_set_line_width(cr, width + 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, ink);
    cairo_stroke(cr);
}

// Fills the current path and then strokes its edge, so the fill has to keep the path. The 1.5 wide
// edge is centred on the outline, half of it over the fill. The final stroke clears the path, so a
// caller that needs the shape again must build it again.
void fillWith(cairo_t* cr, const Color& ink)
{
    setColor(cr, ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_stroke(cr);
}

// Head and shoulders sized by s: the head spans cy - 0.34s to cy - 0.02s, and the half disc of the
// shoulders starts at cy + 0.02s, which leaves a narrow gap between them.
void person(cairo_t* cr, double cx, double cy, double s, const Color& ink)
{
    cairo_arc(cr, cx, cy - s * 0.18, s * 0.16, 0, 2 * M_PI);
    fillWith(cr, ink);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.32, s * 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillWith(cr, ink);
    cairo_new_path(cr);
}

}  // namespace

// Draws the symbol centred on (cx, cy) in a box of side s and returns true, or returns false for
// an unknown name without painting. Colour, line width, caps and joins set here stay set in the
// context, so a caller must set its own before drawing on. Some branches use ink for a part of the
// picture only, and coin ignores it.
bool drawSymbol(cairo_t* cr, const std::string& sym, double cx, double cy, double s, const Color& ink)
{
    // Offsets below are fractions of h, half the box, with y growing downwards. The line width
    // follows the size but stops at 2: s = 64 gives 7.68, while s = 10 would give 1.2 and is
    // raised to 2.
    double h = s / 2, lw = std::max(2.0, s * 0.12);
    // Drops any path the caller left behind; otherwise it would be painted with the symbol, and an
    // arc would be joined to its last point by a line.
    cairo_new_path(cr);
    if (sym == "cross") {
        cairo_move_to(cr, cx - h * 0.6, cy - h * 0.6);
        cairo_line_to(cr, cx + h * 0.6, cy + h * 0.6);
        cairo_move_to(cr, cx + h * 0.6, cy - h * 0.6);
        cairo_line_to(cr, cx - h * 0.6, cy + h * 0.6);
        strokeWith(cr, lw * 1.3, ink);
    } else if (sym == "check") {
        cairo_move_to(cr, cx - h * 0.65, cy);
        cairo_line_to(cr, cx - h * 0.15, cy + h * 0.55);
        cairo_line_to(cr, cx + h * 0.7, cy - h * 0.6);
        strokeWith(cr, lw * 1.3, ink);
    } else if (sym == "arrow" || sym == "play") {
        if (sym == "arrow") {
            cairo_move_to(cr, cx - h * 0.8, cy - h * 0.22);
            cairo_line_to(cr, cx, cy - h * 0.22);
            cairo_line_to(cr, cx, cy - h * 0.7);
            cairo_line_to(cr, cx + h * 0.85, cy);
            cairo_line_to(cr, cx, cy + h * 0.7);
            cairo_line_to(cr, cx, cy + h * 0.22);
            cairo_line_to(cr, cx - h * 0.8, cy + h * 0.22);
        } else {
            cairo_move_to(cr, cx - h * 0.45, cy - h * 0.7);
            cairo_line_to(cr, cx + h * 0.7, cy);
            cairo_line_to(cr, cx - h * 0.45, cy + h * 0.7);
        }
        cairo_close_path(cr);
        fillWith(cr, ink);
    } else if (sym == "pause") {
        cairo_rectangle(cr, cx - h * 0.5, cy - h * 0.6, h * 0.35, h * 1.2);
        cairo_rectangle(cr, cx + h * 0.15, cy - h * 0.6, h * 0.35, h * 1.2);
        fillWith(cr, ink);
    } else if (sym == "star") {
        starPath(cr, cx, cy, h * 0.85, h * 0.38);
        fillWith(cr, ink);
    } else if (sym == "clock") {
        cairo_arc(cr, cx, cy, h * 0.75, 0, 2 * M_PI);
        // The face is white whatever the ink; ink only tints the rim. The circle is laid again
        // afterwards because fillWith has used it up.
        fillWith(cr, {1, 1, 1, 1});
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, h * 0.75, 0, 2 * M_PI);
        strokeWith(cr, lw * 0.6, ink.shade(0.5));
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - h * 0.5);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + h * 0.35, cy);
        strokeWith(cr, lw * 0.6, {0.1, 0.1, 0.1, 1});
    } else if (sym == "lock") {
        // From pi to 2 pi is the upper half circle, as y points down. The body is painted
        // afterwards so that it covers the ends of the shackle.
        cairo_arc(cr, cx, cy - h * 0.15, h * 0.4, M_PI, 2 * M_PI);
        strokeWith(cr, lw, ink.shade(0.7));
        roundedRect(cr, cx - h * 0.6, cy - h * 0.15, h * 1.2, h * 0.85, h * 0.12);
        fillWith(cr, ink);
    } else if (sym == "gear") {
        for (int i = 0; i < 16; ++i) {
            // Sixteen points 22.5 degrees apart alternate between the outer and inner radius,
            // which gives eight teeth. The first cairo_line_to has no current point and so acts as
            // a move.
            double a = i * M_PI / 8, r = (i % 2) ? h * 0.6 : h * 0.85;
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        // Without a new subpath, a line would join the outline to the hole. The hole runs against
        // the direction of the outline, so under cairo's default winding rule the two cancel and
        // the middle stays empty.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, h * 0.25, 2 * M_PI, 0);
        fillWith(cr, ink);
    } else if (sym == "note") {
        cairo_arc(cr, cx - h * 0.3, cy + h * 0.45, h * 0.25, 0, 2 * M_PI);
        fillWith(cr, ink);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h * 0.08, cy + h * 0.45);
        cairo_line_to(cr, cx - h * 0.08, cy - h * 0.7);
        cairo_line_to(cr, cx + h * 0.55, cy - h * 0.45);
        strokeWith(cr, lw * 0.7, ink);
    } else if (sym == "flag") {
        cairo_move_to(cr, cx - h * 0.6, cy + h * 0.8);
        cairo_line_to(cr, cx - h * 0.6, cy - h * 0.8);
        strokeWith(cr, lw * 0.6, ink);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                double cell = h * 0.3;
                cairo_rectangle(cr, cx - h * 0.55 + x * cell, cy - h * 0.8 + y * cell, cell, cell);
                // Cells with an odd x + y are dark, the others white. Each cell is filled on its
                // own because the colour changes from one to the next.
                if ((x + y) % 2) cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
                else cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            }
    } else if (sym == "question") {
        drawLabel(cr, "?", cx - h, cy - h, s, s, ink, s * 0.8);
    } else if (sym == "magnifier") {
        cairo_arc(cr, cx - h * 0.15, cy - h * 0.15, h * 0.45, 0, 2 * M_PI);
        strokeWith(cr, lw, ink);
        cairo_move_to(cr, cx + h * 0.2, cy + h * 0.2);
        cairo_line_to(cr, cx + h * 0.7, cy + h * 0.7);
        strokeWith(cr, lw * 1.4, ink);
    } else if (sym == "plus" || sym == "minus") {
        cairo_move_to(cr, cx - h * 0.6, cy);
        cairo_line_to(cr, cx + h * 0.6, cy);
        if (sym == "plus") {
            cairo_move_to(cr, cx, cy - h * 0.6);
            cairo_line_to(cr, cx, cy + h * 0.6);
        }
        strokeWith(cr, lw * 1.3, ink);
    } else if (sym == "person") {
        person(cr, cx, cy, s * 0.9, ink);
    } else if (sym == "people") {
        // The smaller figure is painted first so that the larger one overlaps it and appears in
        // front.
        person(cr, cx - h * 0.35, cy, s * 0.7, ink.shade(0.8));
        person(cr, cx + h * 0.3, cy + h * 0.05, s * 0.8, ink);
    } else if (sym == "addperson" || sym == "removeperson") {
        person(cr, cx - h * 0.25, cy, s * 0.8, ink);
        // The badge is another symbol at 0.45 of the size, in the upper right corner. It comes
        // last, over the figure, and has its own green or red instead of the ink.
        drawSymbol(cr, sym == "addperson" ? "plus" : "minus", cx + h * 0.5, cy - h * 0.45, s * 0.45,
                   sym == "addperson" ? Color{0.3, 0.9, 0.3} : Color{0.95, 0.3, 0.25});
    } else if (sym == "bubble") {
        roundedRect(cr, cx - h * 0.8, cy - h * 0.65, h * 1.6, h * 1.05, h * 0.3);
        cairo_move_to(cr, cx - h * 0.4, cy + h * 0.35);
        cairo_line_to(cr, cx - h * 0.6, cy + h * 0.8);
        cairo_line_to(cr, cx, cy + h * 0.38);
        fillWith(cr, ink);
    } else if (sym == "podium") {
        // The three steps differ in height but share a base line at cy + 0.7h, for example -0.6h +
        // 1.3h for the middle one. Change a top and its height together.
        cairo_rectangle(cr, cx - h * 0.8, cy, h * 0.5, h * 0.7);
        cairo_rectangle(cr, cx - h * 0.25, cy - h * 0.6, h * 0.5, h * 1.3);
        cairo_rectangle(cr, cx + h * 0.3, cy + h * 0.25, h * 0.5, h * 0.45);
        fillWith(cr, ink);
    } else if (sym == "list") {
        for (int i = 0; i < 3; ++i) {
            double y = cy - h * 0.5 + i * h * 0.5;
            cairo_move_to(cr, cx - h * 0.3, y);
            cairo_line_to(cr, cx + h * 0.7, y);
            // This dash is only 0.05h long; the round caps set by strokeWith turn it into a bullet
            // dot.
            cairo_move_to(cr, cx - h * 0.7, y);
            cairo_line_to(cr, cx - h * 0.65, y);
        }
        strokeWith(cr, lw * 0.8, ink);
    } else if (sym == "car") {
        roundedRect(cr, cx - h * 0.85, cy - h * 0.15, h * 1.7, h * 0.5, h * 0.15);
        roundedRect(cr, cx - h * 0.45, cy - h * 0.5, h * 0.8, h * 0.45, h * 0.15);
        fillWith(cr, ink);
        cairo_new_path(cr);
        for (double dx : {-0.5, 0.5}) {
            cairo_arc(cr, cx + h * dx, cy + h * 0.4, h * 0.22, 0, 2 * M_PI);
            fillWith(cr, {0.1, 0.1, 0.1, 1});
            cairo_new_path(cr);
        }
    } else if (sym == "wrench") {
        cairo_move_to(cr, cx - h * 0.55, cy + h * 0.55);
        cairo_line_to(cr, cx + h * 0.25, cy - h * 0.25);
        strokeWith(cr, lw * 1.3, ink);
        // The arc covers 234 degrees, from 18 to 252, so the jaw opens towards the upper right, in
        // line with the handle.
        cairo_arc(cr, cx + h * 0.35, cy - h * 0.35, h * 0.35, M_PI * 0.1, M_PI * 1.4);
        strokeWith(cr, lw, ink);
    } else if (sym == "ruler") {
        cairo_rectangle(cr, cx - h * 0.85, cy - h * 0.25, h * 1.7, h * 0.5);
        fillWith(cr, ink);
        cairo_new_path(cr);
        for (int i = 1; i < 8; ++i) {
            // Seven ticks divide the length into eight parts. Odd ticks are 0.2h long and even
            // ones 0.3h.
            double x = cx - h * 0.85 + i * h * 1.7 / 8;
            cairo_move_to(cr, x, cy - h * 0.25);
            cairo_line_to(cr, x, cy - h * (i % 2 ? 0.05 : -0.05));
        }
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_stroke(cr);
    } else if (sym == "exchange") {
        drawSymbol(cr, "arrow", cx, cy - h * 0.35, s * 0.6, ink);
        // The second arrow is the same shape turned by half a circle. Rotation acts about the
        // origin, so the origin is first moved to the arrow's centre, and the restore keeps the
        // turn from reaching later drawing.
        cairo_save(cr);
        cairo_translate(cr, cx, cy + h * 0.35);
        cairo_rotate(cr, M_PI);
        drawSymbol(cr, "arrow", 0, 0, s * 0.6, ink.shade(0.8));
        cairo_restore(cr);
    } else if (sym == "film") {
        roundedRect(cr, cx - h * 0.8, cy - h * 0.55, h * 1.6, h * 1.1, h * 0.15);
        fillWith(cr, ink);
        drawSymbol(cr, "play", cx, cy, s * 0.5, {0.1, 0.1, 0.1, 1});
    } else if (sym == "trophy") {
        cairo_move_to(cr, cx - h * 0.55, cy - h * 0.7);
        cairo_line_to(cr, cx + h * 0.55, cy - h * 0.7);
        cairo_curve_to(cr, cx + h * 0.55, cy + h * 0.1, cx + h * 0.2, cy + h * 0.2, cx + h * 0.1, cy + h * 0.3);
        cairo_line_to(cr, cx + h * 0.35, cy + h * 0.7);
        cairo_line_to(cr, cx - h * 0.35, cy + h * 0.7);
        cairo_line_to(cr, cx - h * 0.1, cy + h * 0.3);
        cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.2, cx - h * 0.55, cy + h * 0.1, cx - h * 0.55, cy - h * 0.7);
        fillWith(cr, ink);
    } else if (sym == "skull") {
        cairo_arc(cr, cx, cy - h * 0.1, h * 0.6, 0, 2 * M_PI);
        fillWith(cr, ink);
        cairo_new_path(cr);
        for (double dx : {-0.25, 0.25}) {
            cairo_arc(cr, cx + h * dx, cy - h * 0.1, h * 0.15, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, cx - h * 0.3, cy + h * 0.35, h * 0.6, h * 0.35);
        fillWith(cr, ink);
    } else if (sym == "knob") {
        cairo_arc(cr, cx, cy, h * 0.7, 0, 2 * M_PI);
        fillWith(cr, ink);
        drawSymbol(cr, "plus", cx, cy, s * 0.6, {1, 1, 1, 1});
    } else if (sym == "grid") {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                roundedRect(cr, cx - h * 0.7 + x * h * 0.75, cy - h * 0.7 + y * h * 0.75, h * 0.65, h * 0.65, h * 0.1);
        fillWith(cr, ink);
    } else if (sym == "coin") {
        cairo_arc(cr, cx, cy, h * 0.8, 0, 2 * M_PI);
        fillWith(cr, {0.98, 0.78, 0.16});
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, h * 0.55, 0, 2 * M_PI);
        strokeWith(cr, std::max(1.0, lw * 0.4), {0.8, 0.55, 0.05});
        drawLabel(cr, "$", cx - h, cy - h, s, s, {0.8, 0.55, 0.05, 1}, s * 0.5);
    } else {
        return false;
    }
    cairo_new_path(cr);
    return true;
}

namespace {

// A symbol on a round coloured plate; the argument names the symbol.
void icon(cairo_t* cr, const StyleInput& in)
{
    double s = std::min(in.w, in.h);
    Color plate = colorFromName(in.name);
    // The border is 2 wide and centred on this circle, so its outer edge lies at s / 2 - 0.5, just
    // inside the picture.
    cairo_arc(cr, in.w / 2, in.h / 2, s / 2 - 1.5, 0, 2 * M_PI);
    fillVertical(cr, 0, in.h, plate.shade(1.3), plate.shade(0.75), true);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    if (!drawSymbol(cr, in.arg, in.w / 2, in.h / 2, s * 0.62, {1, 1, 1, 1}))
        drawLabel(cr, in.name.substr(0, 2), 0, 0, in.w, in.h, {1, 1, 1, 1});
}

// The symbol alone, coloured by the argument after '@' (e.g. "glyph:arrow@yellow").
void glyph(cairo_t* cr, const StyleInput& in)
{
    std::string sym = in.arg, color = "white";
    size_t at = sym.find('@');
    if (at != std::string::npos) {
        // The colour must be taken before sym is cut short: "arrow@yellow" has '@' at 5, giving
        // "yellow" and then "arrow". With nothing after the '@' the colour is an empty string.
        color = sym.substr(at + 1);
        sym = sym.substr(0, at);
    }
    double s = std::min(in.w, in.h);
    if (!drawSymbol(cr, sym, in.w / 2, in.h / 2, s * 0.95, parseColor(color, {1, 1, 1, 1})))
        drawLabel(cr, in.name, 0, 0, in.w, in.h, parseColor(color, {1, 1, 1, 1}));
}

void coin(cairo_t* cr, const StyleInput& in)
{
    // The coin symbol has a radius of 0.4 of its size, so the factor 1.2 makes it nearly fill the
    // picture: at 48 the radius is 23.04 of 24. The empty colour does not matter, as that branch
    // never reads ink.
    drawSymbol(cr, "coin", in.w / 2, in.h / 2, std::min(in.w, in.h) * 1.2, {});
}

// Cut gem; the argument is its colour ("blue" currency, "purple" premium).
void gem(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {0.25, 0.55, 0.98});
    // Here w is half the gem's width: in a 48 by 48 picture the gem runs from x = 2.4 to 45.6, and
    // from y = 9.6 to 43.2, widest at 19.2.
    double cx = in.w / 2, w = in.w * 0.45, top = in.h * 0.2, mid = in.h * 0.4, bottom = in.h * 0.9;
    cairo_move_to(cr, cx - w * 0.55, top);
    cairo_line_to(cr, cx + w * 0.55, top);
    cairo_line_to(cr, cx + w, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - w, mid);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, c.shade(1.5), c.shade(0.7), true);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, c.shade(0.4));
    cairo_stroke(cr);
    // Facet lines go over the finished body: one across the widest level and two from it down to
    // the tip.
    cairo_move_to(cr, cx - w, mid);
    cairo_line_to(cr, cx + w, mid);
    cairo_move_to(cr, cx - w * 0.3, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + w * 0.3, mid);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void star(cairo_t* cr, const StyleInput& in)
{
    Color c = parseColor(in.arg, {0.98, 0.84, 0.18});
    double s = std::min(in.w, in.h);
    starPath(cr, in.w / 2, in.h / 2, s * 0.47, s * 0.2);
    fillVertical(cr, 0, in.h, c.shade(1.4), c.shade(0.8), true);
    // The outline grows with the star but is at least 1 wide: 1.92 at a size of 48, and held at 1
    // below 25.
    cairo_set_line_width(cr, std::max(1.0, s * 0.04));
    setColor(cr, c.shade(0.5));
    cairo_stroke(cr);
}

}  // namespace

// The drawing functions are local to this source file, so other code reaches them through these
// entries. Assigning to a key that is already in the table replaces its entry.
void addIconStyles(StyleTable& t)
{
    t["icon"] = {64, 64, icon};
    t["glyph"] = {64, 64, glyph};
    t["coin"] = {48, 48, coin};
    t["gem"] = {48, 48, gem};
    t["star"] = {48, 48, star};
}
