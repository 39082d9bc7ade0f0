/*
 * Paints flat colour squares and two copies of a baked font into one 512x512 RGBA page in memory,
 * then writes the page as PNG with a JSON list of its frames and an XML font descriptor. The
 * rectangles are given twice, once when painted and once when listed as frames, and the two must
 * agree. Glyph boxes come from stb_truetype and feed both the pixels and the descriptor. Nothing
 * is written until the font has been read and baked, so a font failure leaves no files behind.
 */
#include "DemoAssets.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/display/ImageFile.h"

namespace {
constexpr int kAtlas = 512;
// Place of the white glyph image. The black copy sits directly to its right, so twice kFontW must
// fit in kAtlas: here the two fill 0 to 511 across and rows 256 to 383.
constexpr int kFontX = 0, kFontY = 256, kFontW = 256, kFontH = 128;
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixels are stored row by row, four bytes each, and start fully transparent. set does not check
// its coordinates, so both must lie between 0 and kAtlas - 1.
struct Page {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kAtlas * kAtlas * 4, 0);
    void set(int x, int y, std::uint32_t rgba)
    {
        // Pixel (1, 2) starts at byte (2 * 512 + 1) * 4 = 4100.
        std::uint8_t* p = &px[(static_cast<size_t>(y) * kAtlas + static_cast<size_t>(x)) * 4];
        // Colours are written as 0xRRGGBBAA, and shifting gives the same byte order on every
        // machine. 0xFF0000FF is opaque red.
        p[0] = static_cast<std::uint8_t>(rgba >> 24);
        p[1] = static_cast<std::uint8_t>(rgba >> 16);
        p[2] = static_cast<std::uint8_t>(rgba >> 8);
        p[3] = static_cast<std::uint8_t>(rgba);
    }
    void fill(int x, int y, int w, int h, std::uint32_t rgba)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, rgba);
    }
};

// One entry of the JSON frame list. The offsets are 0 and the full size equals the stored size,
// because no image here is trimmed. The name goes in unescaped, and the whole entry must fit the
// 200 byte buffer.
std::string frame(const char* name, int x, int y, int w, int h)
{
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "\"%s\": {\"x\":%d,\"y\":%d,\"w\":%d,\"h\":%d,\"fx\":0,\"fy\":0,\"fw\":%d,\"fh\":%d}", name, x, y, w,
                  h, w, h);
    return buf;
}
}  // namespace

bool writeDemoAssets(const std::string& folder, std::string& error)
{
    Page page;
    page.fill(0, 0, 32, 32, 0xFF0000FF);   // "red"
    // Two 16 pixel halves that the frame list joins into a single 32x32 image.
    page.fill(32, 0, 16, 32, 0xFFFF00FF);  // "stripe": yellow | blue
    page.fill(48, 0, 16, 32, 0x0000FFFF);
    page.fill(64, 0, 16, 16, 0x00FFFFFF);  // clip frames: cyan, magenta
    page.fill(80, 0, 16, 16, 0xFF00FFFF);
    page.fill(96, 0, 8, 8, 0xFFFFFFFF);    // "white"
    page.fill(0, 32, 16, 16, 0xFF00FFFF);  // "missinggfx"

    // Glyphs: printable ASCII baked with stb_truetype, white and black copies.
    std::ifstream in(kFontFile, std::ios::binary);
    if (!in) {
        error = std::string("font not found: ") + kFontFile;
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> alpha(kFontW * kFontH);
    stbtt_bakedchar chars[95];
    const float pixelHeight = 24;
    // Bakes the 95 characters from code 32 to 126 as one coverage byte per pixel. The result is
    // positive only if all of them fit; a larger pixelHeight may need a larger kFontW or kFontH.
    if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, alpha.data(), kFontW, kFontH, 32, 95, chars) <= 0) {
        error = "glyphs do not fit the font texture";
        return false;
    }
    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf.data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    // Font units become pixels here, and adding 0.5 rounds to the nearest. This is the distance
    // from the top of a line to its baseline.
    int base = static_cast<int>(static_cast<float>(ascent) * scale + 0.5f);
    // descent is negative below the baseline, so subtracting it adds height. The scale maps ascent
    // - descent to 24 pixels, which makes the line height 24 plus the scaled gap.
    int lineHeight = static_cast<int>(static_cast<float>(ascent - descent + gap) * scale + 0.5f);
    for (int y = 0; y < kFontH; ++y)
        for (int x = 0; x < kFontW; ++x) {
            std::uint32_t a = alpha[static_cast<size_t>(y) * kFontW + static_cast<size_t>(x)];
            // Coverage goes into alpha alone, so edges stay smooth in both copies. A coverage of
            // 0x80 gives 0xFFFFFF80 in the white copy and 0x00000080 in the black one.
            page.set(kFontX + x, kFontY + y, 0xFFFFFF00u | a);
            page.set(kFontX + kFontW + x, kFontY + y, a);
        }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n<info face=\"DejaVuSans\" size=\"" << static_cast<int>(pixelHeight)
        << "\"/>\n<common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << kFontW
        << "\" scaleH=\"" << kFontH
        << "\" pages=\"1\"/>\n<pages><page id=\"0\" file=\"font_0\"/></pages>\n<chars count=\"95\">\n";
    for (int i = 0; i < 95; ++i) {
        const stbtt_bakedchar& c = chars[i];
        // Glyph positions count from the corner of the font image, not of the page, so one
        // descriptor fits both font_0 and font_1. stb_truetype measures yoff from the baseline,
        // and adding base turns it into a distance from the top of the line: base 22 and yoff -17
        // give 5.
        xml << "<char id=\"" << (32 + i) << "\" x=\"" << c.x0 << "\" y=\"" << c.y0 << "\" width=\"" << (c.x1 - c.x0)
            << "\" height=\"" << (c.y1 - c.y0) << "\" xoffset=\"" << static_cast<int>(c.xoff) << "\" yoffset=\""
            << static_cast<int>(static_cast<float>(base) + c.yoff) << "\" xadvance=\""
            << static_cast<int>(c.xadvance + 0.5f) << "\" page=\"0\"/>\n";
    }
    xml << "</chars>\n<kernings/>\n</font>\n";

    // The width and height are typed out and must follow kAtlas if that changes.
    std::string json = "{\"atlas\": \"demo\", \"image\": \"demo.png\", \"width\": 512, \"height\": 512, \"frames\": {" +
                       frame("red", 0, 0, 32, 32) + "," + frame("stripe", 32, 0, 32, 32) + "," +
                       frame("clip_01", 64, 0, 16, 16) + "," + frame("clip_02", 80, 0, 16, 16) + "," +
                       frame("white", 96, 0, 8, 8) + "," + frame("missinggfx", 0, 32, 16, 16) + "," +
                       frame("font_0", kFontX, kFontY, kFontW, kFontH) + "," +
                       frame("font_1", kFontX + kFontW, kFontY, kFontW, kFontH) + "}}";
    if (!platform::writePngFile(folder + "/demo.png", kAtlas, kAtlas, page.px.data())) {
        error = "cannot write " + folder + "/demo.png";
        return false;
    }
    std::ofstream(folder + "/demo.json") << json;
    std::ofstream(folder + "/demofont.fnt") << xml.str();
    return true;
}
