/*
 * Registers the render components under the type names used in content and ties each content field
 * name to the member it fills. The strings belong to the content format: changing one affects the
 * files that use it, while a member can be renamed as long as its string stays.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerRenderComponents(ComponentRegistry& registry) {
  // MeshRenderer::material() takes the first element, so a list given for `materials` needs at
  // least one entry.
  registry.add<MeshRenderer>("MeshRenderer", {field("mesh", &MeshRenderer::mesh), field("materials", &MeshRenderer::materials)});
  // A component's "type" key names its component type, so content sets the light's kind as "lightType".
  registry.add<Light>("Light", {field("type", &Light::type), field("lightType", &Light::type), field("color", &Light::color),
                                field("intensity", &Light::intensity), field("range", &Light::range)});
  // A new camera setting has to be listed here as well; declaring the public member alone does not
  // make it a content field.
  registry.add<Camera>("Camera", {field("fieldOfView", &Camera::fieldOfView), field("nearClip", &Camera::nearClip),
                                  field("farClip", &Camera::farClip), field("backgroundColor", &Camera::backgroundColor),
                                  field("maxAspect", &Camera::maxAspect)});
  // Each module is one field, so its settings are nested under the module's name. Running state,
  // such as the cycle time and the live particles, is not registered.
  registry.add<ParticleSystem>("ParticleSystem", {field("main", &ParticleSystem::main), field("emission", &ParticleSystem::emission),
                                                  field("shape", &ParticleSystem::shape),
                                                  field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime),
                                                  field("colorOverLifetime", &ParticleSystem::colorOverLifetime),
                                                  field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime),
                                                  field("material", &ParticleSystem::material),
                                                  field("additive", &ParticleSystem::additive)});
}

}  // namespace engine
