#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<MeshRenderer>("MeshRenderer", {field("mesh", &MeshRenderer::mesh), field("materials", &MeshRenderer::materials)});
  registry.add<Light>("Light", {field("type", &Light::type), field("color", &Light::color),
                                field("intensity", &Light::intensity), field("range", &Light::range)});
  registry.add<Camera>("Camera", {field("fieldOfView", &Camera::fieldOfView), field("nearClip", &Camera::nearClip),
                                  field("farClip", &Camera::farClip), field("backgroundColor", &Camera::backgroundColor)});
}

}  // namespace engine
