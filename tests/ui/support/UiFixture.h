/*
 * Draws flat-coloured pictures into atlas pages on disk and loads them into the process-wide
 * texture provider. ensureTextures is the entry point: if no provider exists yet, it has
 * writeFixtureAtlases pack the pictures through writeAtlas, then passes the folder to the
 * provider. Since that happens once per process, the first caller's scale holds for later tests
 * too. LogCapture is independent of this and records log text for as long as it lives.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/display/ImageFile.h"
#include "platform/log/Log.h"
#include "display/TestFont.h"  // the display tests' small bitmap font
#include "textures/TextureProvider.h"

// A small set of atlases written to a temporary folder: every picture the
// widgets ask for, each a flat colour so screenshots show the layout.
namespace uitest {

struct Pic {
  std::string name;
  int w, h;
  std::uint32_t rgb;
};

// Packs left to right in rows, in the order given, with no gap between pictures. Pixels no picture
// covers stay fully transparent. The caller must choose a page that holds the widest picture and
// the sum of the row heights.
inline void writeAtlas(const std::filesystem::path& dir, const std::string& id, const std::vector<Pic>& pics, int pageW,
                       int pageH) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(pageW * pageH * 4), 0);
  nlohmann::json frames = nlohmann::json::object();
  int x = 0, y = 0, rowH = 0;
  for (const Pic& p : pics) {
    // On the 512-wide ingame page the first nine pictures end at x = 392. The 160-wide font sheet
    // would reach 552, so it starts a new row at y = 60, the height of the tallest picture so far.
    if (x + p.w > pageW) {
      x = 0;
      y += rowH;
      rowH = 0;
    }
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        std::size_t o = static_cast<std::size_t>(((y + j) * pageW + (x + i)) * 4);
        // The dark one-pixel border keeps neighbouring widgets of the same colour apart in a
        // screenshot.
        bool edge = i == 0 || j == 0 || i == p.w - 1 || j == p.h - 1;
        std::uint32_t c = edge ? 0x202020 : p.rgb;
        px[o] = static_cast<std::uint8_t>(c >> 16);
        px[o + 1] = static_cast<std::uint8_t>(c >> 8);
        px[o + 2] = static_cast<std::uint8_t>(c);
        px[o + 3] = 255;
      }
    frames[p.name] = {{"x", x}, {"y", y}, {"w", p.w}, {"h", p.h}, {"fx", 0}, {"fy", 0}, {"fw", p.w}, {"fh", p.h}};
    x += p.w;
    rowH = std::max(rowH, p.h);
  }
  platform::writePngFile((dir / (id + ".png")).string(), pageW, pageH, px.data());
  nlohmann::json d = {{"atlas", id}, {"image", id + ".png"}, {"width", pageW}, {"height", pageH}, {"frames", frames}};
  std::ofstream(dir / (id + ".json")) << d.dump();
}

// Glyph pictures: the test font's 10 x 16 cells, white or black ink.
inline void writeFontPage(std::vector<Pic>& pics) {
  // 16 columns of 10 and 6 rows of 16 give 160 x 96, enough for the 95 glyphs of testFontXml. The
  // sheets are filled, so a character shows as a block and not as a letter.
  pics.push_back({"vantgarde_0", 160, 96, 0xFFFFFF});
  pics.push_back({"vantgarde_1", 160, 96, 0x000000});
}

inline std::filesystem::path writeFixtureAtlases() {
  // The process id keeps test processes running at the same time from writing over each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("kestrun_ui_atlas_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<Pic> ingame = {
      {"missinggfx", 16, 16, 0xFF00FF}, {"button", 120, 60, 0x3070D0},     {"button_mini", 60, 60, 0x3090A0},
      {"checkmark", 40, 40, 0x30D030},  {"infobadge", 20, 20, 0xE03030},   {"coin_soft", 32, 32, 0xE0C020},
      {"currencyB", 32, 32, 0x20C0E0},  {"premiumcoin", 32, 32, 0xC040E0}, {"close", 40, 40, 0xC03030}};
  writeFontPage(ingame);
  writeAtlas(dir, "ingame", ingame, 512, 256);
  writeAtlas(dir, "gui",
             {{"missinggfx", 16, 16, 0xFF00FF},
              {"panelblue", 32, 32, 0x2050A0},
              {"panelblack", 32, 32, 0x383838},
              {"panelyellow", 32, 32, 0xD0B020},
              {"seperator_horizontal", 100, 4, 0xA0A0A0},
              {"arrow_right", 40, 30, 0xF08020},
              {"infobadge", 20, 20, 0xE03030},
              {"sky3carbg", 64, 64, 0x304060},
              {"line", 4, 16, 0xFFFFFF}},
             256, 256);
  for (const char* id : {"carsingame", "tutorial", "misc"})
    writeAtlas(dir, id, {{"missinggfx", 16, 16, 0xFF00FF}}, 64, 64);
  std::ofstream(dir / "vantgarde.fnt") << testFontXml();
  return dir;
}

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    platform::setLogSink([this](platform::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  // The sink captured this, so it must be gone before lines is destroyed.
  ~LogCapture() { platform::setLogSink({}); }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
};

// Loads the fixture atlases into the texture provider once per process.
inline void ensureTextures(float scale = 1) {
  if (TextureProvider::Instance()) return;
  static std::filesystem::path dir = writeFixtureAtlases();
  TextureProvider::init({}, dir.string(), scale);
}

}  // namespace uitest
