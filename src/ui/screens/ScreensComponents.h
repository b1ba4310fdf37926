#pragma once

namespace engine {
class ComponentRegistry;
}

// The navigation and player screens' component types that content files may name.
void registerScreensComponents(engine::ComponentRegistry& registry);
