#pragma once

namespace engine {
class ComponentRegistry;
}

// The combat folder's component types that content files may name: characters, vehicles, shells,
// spawn points, and the tank's turret and treads.
void registerCombatComponents(engine::ComponentRegistry& registry);
