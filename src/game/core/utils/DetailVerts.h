#pragma once
#include <vector>

#include "core/utils/Vec2.h"

// One detail segment of a track: 7 vertices, the first shared with the
// segment before, the last with the segment after. The vertices belong to the
// track's part copies; these are pointers to them.
struct DetailVerts {
  Vec2* first = nullptr;
  Vec2* last = nullptr;
  std::vector<Vec2*> detailVerts;

  void dispose() {
    detailVerts.clear();
    first = nullptr;
    last = nullptr;
  }
};
