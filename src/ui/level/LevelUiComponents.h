#pragma once

namespace engine {
class ComponentRegistry;
}

// The in-level interface's component types that content files may name: the HUD and end screens,
// and the upgrades panel, power button and progress widgets.
void registerLevelUiComponents(engine::ComponentRegistry& registry);
void registerLevelWidgetComponents(engine::ComponentRegistry& registry);
