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
        // The picture and a ring of its own edge pixels one pixel wide in the
        // gap around it: a picture drawn up to its edge (a tile of a
        // repeated sky, a stretched bar) then samples its own colour there,
        // not the clear gap, which showed as a thin dark seam.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, s.surface.get(), r.x, r.y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, r.x - kAtlasEdgeRing, r.y - kAtlasEdgeRing, s.width + 2 * kAtlasEdgeRing,
                        s.height + 2 * kAtlasEdgeRing);
        cairo_fill(cr);
        cairo_restore(cr);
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
