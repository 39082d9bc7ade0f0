#pragma once
// Skyline packer: places rectangles into the smallest power-of-two page it can
// find (at most 4096 x 4096), with a gap of `padding` pixels between them.

#include <vector>

struct PackRect {
    int w = 0, h = 0;  // size of the picture, pixels
    int x = 0, y = 0;  // place found in the page, pixels
};

struct PackResult {
    bool ok = false;
    int width = 0, height = 0;  // page size, pixels (powers of two)
};

PackResult packRects(std::vector<PackRect>& rects, int padding, int maxSize = 4096);
int nextPowerOfTwo(int v);
