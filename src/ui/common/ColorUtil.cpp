/*
 * Stateless colour helpers: two write alpha straight into an object's components, two compute a
 * new colour without clamping the result.
 */
#include "ui/common/ColorUtil.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void ColorUtil::setButtonAlpha(engine::Button* button, float alpha) {
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  if (auto* image = object.getComponent<engine::UiImage>()) image->color.a = alpha;
  if (auto* text = object.getComponent<engine::Text>()) text->color.a = alpha;
}

void ColorUtil::setRendererAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  if (auto* renderer = object->getComponent<engine::MeshRenderer>()) renderer->material().color.a = alpha;
}

engine::Color ColorUtil::ChangeColorBrightness(engine::Color color, float f) {
  // Moves the channel a fraction of the way to 0 or to 1: 0.4 becomes 0.2 for f = -0.5 and 0.7 for
  // f = 0.5.
  auto channel = [f](float c) { return f < 0 ? c * (1 + f) : c + (1 - c) * f; };
  return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

engine::Color ColorUtil::FromArgb(float alpha, int red, int green, int blue) {
  // The casts come before the division because 128 / 255 in integers would be 0 instead of about
  // 0.502.
  return {static_cast<float>(red) / 255, static_cast<float>(green) / 255, static_cast<float>(blue) / 255, alpha / 255};
}
