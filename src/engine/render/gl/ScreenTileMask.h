#pragma once
#include <vector>

namespace engine {

// Which parts of a picture a pass needs to visit, in square tiles of kTile pixels: rectangles and
// thick line segments are marked in window pixels (y up), and the marked tiles come back as
// rectangles, one per horizontal run of them. Marking only ever grows the set; whatever lies
// partly in a tile marks all of it. Pure CPU.
class ScreenTileMask {
 public:
  static constexpr int kTile = 16;

  // A picture of the given size with nothing marked.
  void reset(int widthPixels, int heightPixels);
  void markAll();
  // The pixels from (x0, y0) to (x1, y1), either way round; what lies off the picture is ignored.
  void markRect(float x0, float y0, float x1, float y1);
  // Every pixel within `radius` of the segment from a to b (which may reach far off the picture).
  void markSegment(float ax, float ay, float bx, float by, float radius);

  bool all() const { return all_; }
  int markedTiles() const;
  int tileCount() const { return static_cast<int>(tiles_.size()); }

  struct Run {
    int x0, y0, x1, y1;  // pixels, x1 and y1 exclusive, inside the picture
  };
  // The marked tiles, row by row from the bottom, neighbours in a row joined.
  std::vector<Run> runs() const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<unsigned char> tiles_;
  bool all_ = false;
};

}  // namespace engine
