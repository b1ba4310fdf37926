#pragma once

namespace engine {
class ComponentRegistry;
}

// The level folder's component types that content files may name.
void registerLevelComponents(engine::ComponentRegistry& registry);
