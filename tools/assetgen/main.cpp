// assetgen --src <assets folder> --out <asset output folder> --font <ttf>
// Draws and packs the atlases, renders the bitmap font, synthesises the
// sounds, merges the localisation fragments and copies the tutorial file.

#include "Atlas.h"
#include "BitmapFont.h"
#include "Loca.h"
#include "NameList.h"
#include "Sounds.h"
#include "Styles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both the list of accepted atlas names and the order in which they are written. Each id gets an
// atlas even if no name list mentions it.
const std::vector<std::string> kAtlasIds = {"ingame", "gui", "carsingame", "tutorial", "misc"};

struct Options {
    std::string src, out, font;
};

// Arguments are read in pairs, so a lone last argument is ignored and a repeated flag keeps its
// last value. An unknown flag or a missing or empty value for one of the three makes it fail.
bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--src") o.src = argv[i + 1];
        else if (key == "--out") o.out = argv[i + 1];
        else if (key == "--font") o.font = argv[i + 1];
        else return false;
    }
    return !o.src.empty() && !o.out.empty() && !o.font.empty();
}

// Directory order is unspecified, so sorting keeps the sprite order, and which of two duplicates
// is drawn, the same from run to run. ext includes the dot. A missing folder gives an empty list.
std::vector<fs::path> sortedFiles(const fs::path& dir, const std::string& ext)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Returns false only when the font cannot be built. Other problems are added to errors and the
// work goes on, so callers must look at errors, not just at the result.
bool buildAtlases(const Options& o, std::vector<std::string>& errors)
{
    std::map<std::string, std::vector<ImageSpec>> byAtlas;
    for (const fs::path& file : sortedFiles(fs::path(o.src) / "names", ".txt"))
        for (ImageSpec& spec : readNameList(file.string(), errors)) {
            if (std::find(kAtlasIds.begin(), kAtlasIds.end(), spec.atlas) == kAtlasIds.end()) {
                errors.push_back(spec.where + ": unknown atlas '" + spec.atlas + "'");
                continue;
            }
            // The subscript reads spec.atlas before push_back moves the spec away.
            byAtlas[spec.atlas].push_back(std::move(spec));
        }

    BitmapFontBuild font;
    std::string error;
    // The font comes before the atlases because its two glyph images are packed into "ingame". If
    // it fails, no atlas is written.
    if (!buildBitmapFont(o.font, font, error)) {
        errors.push_back(error);
        return false;
    }
    fs::create_directories(fs::path(o.out) / "img");
    std::ofstream(fs::path(o.out) / "img" / "vantgarde.fnt") << font.descriptor;

    for (const std::string& id : kAtlasIds) {
        AtlasBuild atlas{id, {}};
        // Names drawn by this function are entered first, so a name list entry with the same name
        // is skipped.
        std::set<std::string> seen{"missinggfx"};
        atlas.sprites.push_back(drawMissing());
        if (id == "ingame") {
            seen.insert({"vantgarde_0", "vantgarde_1"});
            // Moving the glyph images out is fine because "ingame" occurs once in kAtlasIds and
            // nothing reads them later.
            atlas.sprites.push_back(std::move(font.white));
            atlas.sprites.push_back(std::move(font.black));
        }
        for (const ImageSpec& spec : byAtlas[id]) {
            if (!seen.insert(spec.name).second) continue;  // listed twice (by two areas): drawn once
            std::string warning;
            atlas.sprites.push_back(drawSprite(spec, &warning));
            // Warnings are only printed. They do not enter errors and so leave the exit code
            // alone.
            if (!warning.empty()) std::fprintf(stderr, "assetgen: %s: %s\n", spec.where.c_str(), warning.c_str());
        }
        if (!writeAtlas(atlas, o.out, error)) errors.push_back(error);
    }
    return true;
}

void copyTutorial(const Options& o, std::vector<std::string>& errors)
{
    fs::path from = fs::path(o.src) / "tutorial" / "tutorial.json";
    std::ifstream in(from);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file is refused too, since empty text is not valid JSON. The text is only checked,
    // then written out as read, so its layout survives.
    if (!in || !nlohmann::json::accept(text.str())) {
        errors.push_back(from.string() + ": missing or not valid JSON");
        return;
    }
    fs::create_directories(fs::path(o.out) / "tutorial");
    std::ofstream(fs::path(o.out) / "tutorial" / "tutorial.json") << text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: assetgen --src <assets> --out <output folder> --font <font file>\n");
        return 2;
    }
    std::vector<std::string> errors;
    // A step that reports errors does not stop the ones after it, so one run can list problems
    // from all four. Any error makes the exit code 1, while bad arguments give 2.
    buildAtlases(o, errors);
    writeSounds(fs::path(o.out) / "sfx", errors);
    mergeLoca(fs::path(o.src) / "loca", fs::path(o.out) / "loca", errors);
    copyTutorial(o, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: error: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
