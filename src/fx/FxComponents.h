#pragma once

namespace engine {
class ComponentRegistry;
}

// The fx folder's component types that content files may name: effects and motion components, and
// the camera's components.
void registerFxComponents(engine::ComponentRegistry& registry);
void registerCameraComponents(engine::ComponentRegistry& registry);
