/*
 * Registers the camera's component types with the registry, tying each content name to its class
 * and each listed field name to a member.
 */
#include "fx/FxComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "fx/CameraFollow.h"
#include "fx/CameraHideObject.h"
#include "fx/CameraHideObjects.h"
#include "fx/CameraShake.h"
#include "fx/LevelCamera.h"

// The camera's component types that content files may name.
void registerCameraComponents(engine::ComponentRegistry& registry) {
  // Registered without fields: the target, offset and manager are run-time state, and following
  // starts only with init.
  registry.add<CameraFollow>("CameraFollow");
  registry.add<CameraHideObjects>("CameraHideObjects");
  registry.add<CameraHideObject>("CameraHideObject", {engine::field("renderers", &CameraHideObject::renderers),
                                                      engine::field("hasAlpha", &CameraHideObject::hasAlpha),
                                                      engine::field("alphaValue", &CameraHideObject::alphaValue)});
  registry.add<CameraShake>("CameraShake");
  // The target set here is what LevelCamera::start hands to the follow and hiding components.
  registry.add<LevelCamera>("LevelCamera", {engine::field("target", &LevelCamera::target)});
}
