/*
 * Tries page widths doubling from 64 up to the limit, lays the rectangles out at each width on a
 * fresh copy, and keeps the layout whose power-of-two page has the least area. The placing order,
 * tallest first, is settled once and shared by the trials. The caller's rectangles are replaced
 * only when some width worked; otherwise they keep their old places and the result is not ok.
 */
#include "Packer.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

// Doubles from 1, so anything up to 1 gives 1, 64 stays 64 and 65 gives 128.
int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

namespace {

struct Segment {
    int x, y, w;  // a piece of the skyline: from x, w wide, at height y
};

// Bottom-left skyline placement into a page `width` wide; answers the height used.
bool skyline(std::vector<PackRect>& rects, const std::vector<size_t>& order, int width, int padding, int maxHeight,
             int& usedHeight)
{
    // The segments run left to right without gaps and together cover the page width; the search
    // below relies on it.
    std::vector<Segment> line{{0, 0, width}};
    usedHeight = 0;
    for (size_t idx : order) {
        PackRect& r = rects[idx];
        int w = r.w + padding, h = r.h + padding;
        if (r.w > width) return false;
        int bestY = 1 << 30, bestX = 0;
        size_t bestI = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            int x = line[i].x;
            if (x + r.w > width) break;
            int y = 0, span = 0;
            for (size_t j = i; j < line.size() && span < w; ++j) {
                y = std::max(y, line[j].y);
                span += line[j].w;
            }
            // Padding may hang over the right edge: at width 64, x 40, a 24 px picture with
            // padding 2 needs only 24 columns.
            if (span < std::min(w, width - x)) continue;
            // The strict comparison keeps the leftmost of equally low places.
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        if (bestY == (1 << 30) || bestY + r.h > maxHeight) return false;
        r.x = bestX;
        r.y = bestY;
        usedHeight = std::max(usedHeight, bestY + r.h);
        // Raise the skyline under the new rectangle.
        int right = std::min(width, bestX + w);
        std::vector<Segment> next(line.begin(), line.begin() + long(bestI));
        next.push_back({bestX, bestY + h, right - bestX});
        // Segments wholly under the rectangle go, and one that sticks out is cut at its right
        // edge.
        for (size_t j = bestI; j < line.size(); ++j) {
            int segEnd = line[j].x + line[j].w;
            if (segEnd <= right) continue;
            int start = std::max(line[j].x, right);
            next.push_back({start, line[j].y, segEnd - start});
        }
        line.clear();
        for (const Segment& s : next) {  // merge equal heights
            if (!line.empty() && line.back().y == s.y) line.back().w += s.w;
            else line.push_back(s);
        }
    }
    return true;
}

}  // namespace

PackResult packRects(std::vector<PackRect>& rects, int padding, int maxSize)
{
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, so the caller's order of rectangles is kept.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
        return rects[a].w > rects[b].w;
    });
    PackResult best;
    long bestArea = 0;
    std::vector<PackRect> bestRects;
    for (int width = 64; width <= maxSize; width <<= 1) {
        std::vector<PackRect> trial = rects;
        int used = 0;
        if (!skyline(trial, order, width, padding, maxSize, used)) continue;
        int height = nextPowerOfTwo(std::max(used, 1));
        long area = long(width) * height;
        // On equal areas 256 x 256 beats 128 x 512.
        bool squarer = area == bestArea && std::abs(width - height) < std::abs(best.width - best.height);
        if (!best.ok || area < bestArea || squarer) {
            best = {true, width, height};
            bestArea = area;
            bestRects = std::move(trial);
        }
    }
    if (best.ok) rects = std::move(bestRects);
    return best;
}
