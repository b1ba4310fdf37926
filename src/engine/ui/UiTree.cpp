/*
 * Walks the canvases and writes one JSON record per visited object, combining its layout rectangle
 * with what its Text, Selectable and Toggle components report. Input gives the screen size for
 * both the walk and the y flip, and PointerRouter decides whether a control can be reached. The
 * text form serialises the same dump.
 */
#include "engine/ui/UiTree.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Built from the object upwards by prepending each parent: Button, Panel/Button,
// Canvas/Panel/Button.
std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Rounds in double, so 12.34 prints as 12.3 and not as the longer expansion of the nearest float.
double tenths(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

}  // namespace

nlohmann::json UiTree::dump(Runtime& runtime) {
  const Input& input = runtime.system<Input>();
  const PointerRouter& router = runtime.system<PointerRouter>();
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  nlohmann::json elements = nlohmann::json::array();
  CanvasWalk::visit(runtime, w, h, false, [&](const CanvasWalk::Node& node) {
    const GameObject& object = node.object;
    const ScreenRect& r = node.layout.rect;
    nlohmann::json e;
    e["name"] = object.name();
    e["path"] = pathOf(object);
    // Layout y runs up, so the top edge is flipped: with h 1080, y 100 and height 50 it becomes
    // 1080 - 150 = 930.
    e["rect"] = {tenths(r.x), tenths(h - r.top()), tenths(r.width), tenths(r.height)};
    const Text* text = object.getComponent<Text>();
    e["text"] = text && text->enabled() ? nlohmann::json(text->text) : nlohmann::json();
    bool interactable = false;
    if (const Selectable* control = object.getComponent<Selectable>(); control && control->isInteractable()) {
      const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      // The router gets the unflipped, y-up centre; if another object handles that point, the
      // control reports false.
      interactable = router.handlerObjectAt(centre) == &object;
    }
    e["interactable"] = interactable;
    e["active"] = object.activeInHierarchy();
    const Toggle* toggle = object.getComponent<Toggle>();
    e["on"] = toggle ? nlohmann::json(toggle->isOn) : nlohmann::json();
    elements.push_back(std::move(e));
  });
  return {{"scene", runtime.activeScenePath()}, {"elements", std::move(elements)}};
}

// The library's default strict handler would throw on invalid UTF-8.
std::string UiTree::text(Runtime& runtime) {
  return dump(runtime).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
