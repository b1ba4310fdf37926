#pragma once

namespace engine {
class ComponentRegistry;
}

// The shared interface helpers' component types that content files may name, and the dialog and
// confirm boxes.
void registerCommonUiComponents(engine::ComponentRegistry& registry);
void registerDialogComponents(engine::ComponentRegistry& registry);
