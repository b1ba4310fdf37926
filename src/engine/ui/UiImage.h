#pragma once
#include "engine/content/ContentEnumRange.h"
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
enum class ImageFit { Stretch = 0, Envelope = 1 };
template <>
struct ContentEnumRange<ImageType> {
  static constexpr int first = 0, last = 1;
};
template <>
struct ContentEnumRange<FillMethod> {
  static constexpr int first = 0, last = 2;
};
template <>
struct ContentEnumRange<ImageFit> {
  static constexpr int first = 0, last = 1;
};

// A picture filling its object's rectangle on the canvas: the sprite (a resource path to a PNG
// under content/, e.g. "Sprites/UI/star"; empty: a plain rectangle) tinted by color.
//
// Sliced images keep `sliceBorder` sprite pixels at each edge unstretched (drawn `sliceScale`
// reference pixels per sprite pixel), so rounded corners stay round at any size; the middle
// stretches. fillAmount (0..1) below 1 shows only part of the image: Horizontal from the left
// (fillOrigin 0) or right (1), Vertical from the bottom (0) or top (1), Radial360 a wedge about the
// centre starting at the bottom (0), right (1), top (2) or left (3), clockwise unless told not.
// A radial fill of a sliced image is drawn as a simple one.
//
// fit says how a simple image's sprite meets a rectangle of another shape: Stretch fills the
// rectangle whatever the sprite's aspect; Envelope keeps the aspect and covers the whole rectangle,
// cutting what overflows from the two overflowing sides (a background picture on a screen of any
// shape). cropAnchor says where the cut falls: the point of the sprite, as shares of its width from
// the left and of its height from the top, that keeps its place in the rectangle; (0.5, 0.5) cuts
// evenly, (0.5, 0.8) keeps a subject low in the picture in view when a wide screen cuts its top
// and bottom. Sliced images always stretch their middle.
//
// Content writes `type` as "imageType" (a component's "type" is its type name).
//
// raycastTarget marks it as a target for pointer routing. Named UiImage because engine::Image
// holds decoded pixels; content names it "Image".
class UiImage : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;
  ImageType type = ImageType::Simple;
  float sliceBorder = 0;  // sprite pixels, all four edges
  float sliceScale = 1;   // reference pixels per sprite pixel of the border
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  ImageFit fit = ImageFit::Stretch;
  Vec2 cropAnchor{0.5f, 0.5f};
  bool raycastTarget = true;

  // Set at run time by a control drawn through this image (pressed, disabled looks); multiplies color.
  Color tint{1, 1, 1, 1};

  // What is drawn: color times tint.
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
