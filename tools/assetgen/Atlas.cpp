#include "Atlas.h"

#include "Packer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

bool writeAtlas(const AtlasBuild& atlas, const std::string& outDir, std::string& error)
{
    std::vector<PackRect> rects;
    for (const Sprite& s : atlas.sprites) rects.push_back({s.width, s.height, 0, 0});
    PackResult page = packRects(rects, kAtlasPadding);
    if (!page.ok) {
        error = "atlas " + atlas.id + ": the pictures do not fit into 4096 x 4096";
        return false;
    }
    SurfacePtr target = makeSurface(page.width, page.height);
    cairo_t* cr = cairo_create(target.get());
    nlohmann::json frames = nlohmann::json::object();
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const Sprite& s = atlas.sprites[i];
        const PackRect& r = rects[i];
        cairo_set_source_surface(cr, s.surface.get(), r.x, r.y);
        cairo_rectangle(cr, r.x, r.y, s.width, s.height);
        cairo_fill(cr);
        frames[s.name] = {{"x", r.x}, {"y", r.y}, {"w", s.width},  {"h", s.height},
                          {"fx", 0},  {"fy", 0},  {"fw", s.width}, {"fh", s.height}};
    }
    cairo_destroy(cr);

    std::filesystem::path dir = std::filesystem::path(outDir) / "img";
    std::filesystem::create_directories(dir);
    std::string png = (dir / (atlas.id + ".png")).string();
    if (cairo_surface_write_to_png(target.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + png;
        return false;
    }
    nlohmann::json desc = {{"atlas", atlas.id},
                           {"image", atlas.id + ".png"},
                           {"width", page.width},
                           {"height", page.height},
                           {"frames", frames}};
    std::ofstream out(dir / (atlas.id + ".json"));
    out << desc.dump(1) << "\n";
    if (!out) {
        error = "cannot write the descriptor of atlas " + atlas.id;
        return false;
    }
    return true;
}
