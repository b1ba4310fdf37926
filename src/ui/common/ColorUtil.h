#pragma once
#include "engine/core/Color.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Colour helpers of the interface.
class ColorUtil {
 public:
  // The image on the button's object (and a text label on it, if any) keeps its red, green and
  // blue and takes `alpha`.
  static void setButtonAlpha(engine::Button* button, float alpha);
  // The colour of the object's renderer material keeps red, green and blue and takes `alpha`; an
  // object without a renderer is left alone.
  static void setRendererAlpha(engine::GameObject* object, float alpha);
  // correctionFactor < 0 darkens (each channel times 1 + f; -1 is black), >= 0 lightens (c + (1 - c)
  // f; 1 is white). Alpha is kept.
  static engine::Color ChangeColorBrightness(engine::Color color, float correctionFactor);
  // All four on the 0..255 scale, alpha included.
  static engine::Color FromArgb(float alpha, int red, int green, int blue);
};
