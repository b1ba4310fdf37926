#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// Marks a scenery object that the camera hides while it stands between the camera and its target
// (see CameraHideObjects). Hidden, its renderers are switched off, or, with `hasAlpha`, every one of
// their own materials keeps its colour at alpha `alphaValue` (the material must be transparent for
// that to show). hide and show change renderers only when the state changes.
class CameraHideObject : public engine::Component {
 public:
  // The renderers hiding affects: filled on the template, or collected by setup.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  bool hasAlpha = false;
  float alphaValue = 0.4f;

  // Collects the renderers enabled now on the object and its descendants (the first time only),
  // then shows the object.
  void setup();
  // Makes the object fully visible again: renderers on, alpha 1. Does nothing on a visible object
  // unless `force`.
  void show(bool force);
  void hide();

 private:
  bool isSetup = false;
  bool isHidden = false;
};
