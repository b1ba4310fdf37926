#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType font drawn from glyph atlases: one atlas per size bucket, baked on first use and kept,
// covering printable ASCII and Latin-1. A size between buckets is drawn from the next larger one,
// scaled down; sizes above the largest bucket are scaled up from it. Needs a current GL context
// for its whole life.
class GlFont {
 public:
  // Reads and parses the font file; throws std::runtime_error naming the file when it cannot.
  explicit GlFont(const std::string& ttfPath);
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  // One glyph on the screen: pixels with y up, and the atlas texture coordinates of its corners.
  struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
  };
  // Lays out one line of UTF-8 text at `pixelSize` (em, screen pixels) with the pen starting at
  // (x, baseline), appends its glyphs to `out` and returns the atlas texture they sample.
  unsigned layoutLine(std::string_view utf8, float pixelSize, float x, float baseline, std::vector<Quad>& out);
  // The advance width of one line in pixels.
  float lineWidth(std::string_view utf8, float pixelSize);

  // Vertical metrics in pixels at `pixelSize`: above the baseline, below it (negative), and the
  // distance from one baseline to the next.
  float ascent(float pixelSize) const;
  float descent(float pixelSize) const;
  float lineHeight(float pixelSize) const;

 private:
  struct Face;
  struct Atlas;
  Atlas& atlas(float pixelSize);
  // Walks the line's glyphs, calling fn(glyph, pen x, screen pixels per atlas pixel) for each;
  // returns the pen x after the last one.
  template <class Fn>
  float walk(std::string_view utf8, float pixelSize, float x, const Atlas& atlas, Fn&& fn) const;

  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<Atlas>> atlases_;  // by baked pixel size
};

}  // namespace engine
