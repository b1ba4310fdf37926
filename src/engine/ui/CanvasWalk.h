#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Runtime;

// Walks every object of the active canvases in drawing order (canvas sortingOrder, then creation
// order; parents before children, siblings in order), skipping inactive objects, with what the
// canvas groups above each object say. Drawing, pointer routing and the interface dump share it so
// that what is hit is what is drawn.
class CanvasWalk {
 public:
  struct Node {
    const GameObject& object;
    UiLayout layout;      // screen pixels, origin bottom-left
    float alpha;          // product of the enabled canvas groups' alphas down to this object
    bool blocksRaycasts;  // no enabled group on the way down turned raycasts off
    bool interactable;    // no enabled group on the way down turned interaction off
  };

  // Calls fn(node) for each object. With `skipFaded` a group faded to alpha 0 hides its subtree.
  template <class Fn>
  static void visit(const Runtime& runtime, float screenWidth, float screenHeight, bool skipFaded, Fn&& fn) {
    for (const Canvas* canvas : Canvas::drawOrder(runtime)) {
      const GameObject& root = canvas->gameObject();
      Node above{root, canvas->rootLayout(screenWidth, screenHeight), 1, true, true};
      for (const GameObject* p = root.parent(); p; p = p->parent()) applyGroups(*p, above);
      walk(root, above, screenWidth, screenHeight, skipFaded, fn);
    }
  }

 private:
  static void applyGroups(const GameObject& object, Node& node) {
    object.forEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      if (!group.enabled()) return;
      node.alpha *= group.alpha;
      node.blocksRaycasts = node.blocksRaycasts && group.blocksRaycasts;
      node.interactable = node.interactable && group.interactable;
    });
  }

  template <class Fn>
  static void walk(const GameObject& object, const Node& parent, float screenWidth, float screenHeight, bool skipFaded,
                   Fn& fn) {
    Node node{object, parent.layout, parent.alpha, parent.blocksRaycasts, parent.interactable};
    if (const Canvas* canvas = object.getComponent<Canvas>())
      node.layout = canvas->rootLayout(screenWidth, screenHeight);
    else if (const RectTransform* rect = object.getComponent<RectTransform>())
      node.layout = rect->placeIn(parent.layout);
    applyGroups(object, node);
    if (skipFaded && node.alpha <= 0) return;
    fn(node);
    for (const Transform* child : object.transform().children())
      if (child->gameObject().activeSelf()) walk(child->gameObject(), node, screenWidth, screenHeight, skipFaded, fn);
  }
};

}  // namespace engine
