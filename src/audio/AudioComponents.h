#pragma once

namespace engine {
class ComponentRegistry;
}

// The audio folder's component types that content files may name.
void registerSoundComponents(engine::ComponentRegistry& registry);
