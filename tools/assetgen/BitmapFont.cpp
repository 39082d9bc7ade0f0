/*
 * Turns a font file into two glyph sheets and the XML that locates each glyph in them. FreeType
 * opens the file, and cairo measures the characters of characterSet one by one while they are laid
 * out in rows. Only when the layout is complete is the sheet height known, so drawing is a second
 * pass over the stored Glyph records. Both sheets are drawn from the same records, which is why
 * one descriptor fits both.
 */
#include "BitmapFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Printable ASCII plus the letters German and a few other texts need.
std::vector<uint32_t> characterSet()
{
    std::vector<uint32_t> set;
    for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
    for (uint32_t c : {0xE4u, 0xF6u, 0xFCu, 0xC4u, 0xD6u, 0xDCu, 0xDFu, 0xE9u, 0xE8u, 0xE0u, 0xC9u, 0xE7u, 0xF1u, 0xB0u,
                       0xA9u, 0xD7u, 0x20ACu, 0x2026u})
        set.push_back(c);
    return set;
}

// Encodes one code point in up to three bytes, enough for the set above, whose highest member is
// U+20AC. 0xE4 becomes C3 A4, and 0x20AC becomes E2 82 AC. Code points above 0xFFFF would need a
// fourth byte.
std::string utf8(uint32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// id is the Unicode code point written to the descriptor, while index is the glyph's number inside
// the font file. A glyph without ink, such as the space, keeps w and h at 0 and carries only its
// advance.
struct Glyph {
    uint32_t id;
    unsigned long index;
    int x = 0, y = 0, w = 0, h = 0;  // region in the sheet, pixels
    int xoffset = 0, yoffset = 0, xadvance = 0;
    double penX = 0, penY = 0;  // where the glyph origin goes in the sheet
};

}  // namespace

// Both failure returns come before out is touched, so a caller's earlier contents survive an
// error.
bool buildBitmapFont(const std::string& fontFile, BitmapFontBuild& out, std::string& error)
{
    FT_Library library;
    if (FT_Init_FreeType(&library)) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face ftFace;
    if (FT_New_Face(library, fontFile.c_str(), 0, &ftFace)) {
        FT_Done_FreeType(library);
        error = "cannot open the font " + fontFile;
        return false;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, kFontPixelSize, kFontPixelSize);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, outlines and metrics stay plain scaled values, not fitted to the pixel
    // grid. The code below does its own rounding.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);

    cairo_font_extents_t fe;
    cairo_scaled_font_extents(font, &fe);
    // Rounding up keeps the whole ascent above the baseline: 44.5 gives a base of 45.
    const int base = int(std::ceil(fe.ascent));
    const int lineHeight = int(std::ceil(fe.height));

    // Measure every glyph and lay the sheet out in rows.
    const int sheetWidth = 512, pad = 2;
    std::vector<Glyph> glyphs;
    int cursorX = pad, cursorY = pad, rowHeight = 0;
    for (uint32_t c : characterSet()) {
        std::string text = utf8(c);
        cairo_glyph_t* list = nullptr;
        int count = 0;
        // A character that does not map to exactly one glyph is left out of the sheet and the
        // descriptor. The list belongs to the caller and is freed on both paths.
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), int(text.size()), &list, &count, nullptr,
                                             nullptr, nullptr) != CAIRO_STATUS_SUCCESS ||
            count != 1) {
            cairo_glyph_free(list);
            continue;
        }
        Glyph g{c, list[0].index};
        cairo_glyph_free(list);
        cairo_glyph_t one{g.index, 0, 0};
        cairo_text_extents_t ext;
        cairo_scaled_font_glyph_extents(font, &one, 1, &ext);
        g.xadvance = int(std::lround(ext.x_advance));
        if (ext.width > 0 && ext.height > 0) {
            // Bearings are relative to the pen, with y growing downwards, so top is usually
            // negative. The box is rounded outwards and widened by one pixel per side to keep
            // antialiased edges inside. With x_bearing 2.3 and width 20.1, left is 1, right is 24
            // and w is 23.
            int left = int(std::floor(ext.x_bearing)) - 1, top = int(std::floor(ext.y_bearing)) - 1;
            int right = int(std::ceil(ext.x_bearing + ext.width)) + 1;
            int bottom = int(std::ceil(ext.y_bearing + ext.height)) + 1;
            g.w = right - left;
            g.h = bottom - top;
            // The row breaks before the glyph is placed, and the next one starts below the tallest
            // glyph of the finished row.
            if (cursorX + g.w + pad > sheetWidth) {
                cursorX = pad;
                cursorY += rowHeight + pad;
                rowHeight = 0;
            }
            g.x = cursorX;
            g.y = cursorY;
            g.xoffset = left;
            // The descriptor counts yoffset from the top of the line, not from the baseline: base
            // 45 and top -36 give 9.
            g.yoffset = base + top;
            // Subtracting the bearing puts the ink inside the region. With g.x = 2 and left = 1
            // the pen stands at 1, and ink starting 2.3 to its right begins at 3.3.
            g.penX = g.x - left;
            g.penY = g.y - top;
            cursorX += g.w + pad;
            rowHeight = std::max(rowHeight, g.h);
        }
        glyphs.push_back(g);
    }
    // The sheets are sub-images of an atlas, so they need no power-of-two size.
    const int sheetHeight = cursorY + rowHeight + pad;

    auto render = [&](const char* name, double shade) {
        Sprite s{name, sheetWidth, sheetHeight, makeSurface(sheetWidth, sheetHeight)};
        cairo_t* cr = cairo_create(s.surface.get());
        cairo_set_scaled_font(cr, font);
        cairo_set_source_rgb(cr, shade, shade, shade);
        for (const Glyph& g : glyphs) {
            if (g.w == 0) continue;
            cairo_glyph_t one{g.index, g.penX, g.penY};
            cairo_show_glyphs(cr, &one, 1);
        }
        cairo_destroy(cr);
        // Finishes pending drawing so the pixels can be read directly.
        cairo_surface_flush(s.surface.get());
        return s;
    };
    out.white = render("vantgarde_0", 1.0);
    out.black = render("vantgarde_1", 0.0);

    std::ostringstream xml;
    // The count comes from glyphs, not from characterSet, because characters may have been
    // skipped. The page names the white sheet only.
    xml << "<?xml version=\"1.0\"?>\n<font>\n"
        << "  <info face=\"vantgarde\" size=\"" << kFontPixelSize
        << "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\""
        << " padding=\"0,0,0,0\" spacing=\"" << pad << "," << pad << "\"/>\n"
        << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << sheetWidth
        << "\" scaleH=\"" << sheetHeight << "\" pages=\"1\" packed=\"0\"/>\n"
        << "  <pages>\n    <page id=\"0\" file=\"vantgarde_0\"/>\n  </pages>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.w
            << "\" height=\"" << g.h << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset << "\" xadvance=\""
            << g.xadvance << "\" page=\"0\" chnl=\"15\"/>\n";
    xml << "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
    out.descriptor = xml.str();

    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    // Cairo may keep the face cached past its last reference, so the FreeType
    // face and library stay alive until the tool ends.
    cairo_font_face_destroy(face);
    return true;
}
