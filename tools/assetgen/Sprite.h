#pragma once
// One drawn picture: a premultiplied ARGB32 Cairo surface owned by value.

#include <cairo.h>

#include <memory>
#include <string>

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Sprite {
    std::string name;
    int width = 0;   // pixels
    int height = 0;  // pixels
    SurfacePtr surface;
};

// A new transparent surface of the given size.
SurfacePtr makeSurface(int width, int height);
