#pragma once
#include <memory>

#include "platform/display/Sprite.h"

// The developer's look at the CPU renderer: the game's vector drawing (the
// rounded panel with its gradient outline) made into bitmaps, as the
// texture makers do: whole and smoothed, twice the size unsmoothed, and cut
// into square pieces laid out apart. Shown on the developer panel from the
// settings' developer rows.
class BitmapSnapshotSheet : public platform::Sprite {
 public:
  static constexpr int PIECE = 32;  // pixels, the pieces' side
  static constexpr float GAP = 6;   // stage units between the pictures
  BitmapSnapshotSheet();

  int pieceCount() const { return _pieces; }

 private:
  int _pieces = 0;
};
