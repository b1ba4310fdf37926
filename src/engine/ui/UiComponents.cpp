#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Text>("Text", {field("text", &Text::text), field("color", &Text::color), field("fontSize", &Text::fontSize)});
}

}  // namespace engine
