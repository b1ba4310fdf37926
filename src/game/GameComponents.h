#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every component type of the game, one table per subsystem.
void registerGameComponents(engine::ComponentRegistry& registry);
