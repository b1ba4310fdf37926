#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Text::setText(const std::string& value) {
  text = value;
  GameObject& self = gameObject();
  // The shadow twin is a sibling (or any object) named after this one with "Shadow" appended.
  GameObject* twin = nullptr;
  if (GameObject* parent = self.parent()) {
    if (Transform* t = parent->transform().find(self.name() + "Shadow")) twin = &t->gameObject();
  } else {
    twin = runtime().find(self.name() + "Shadow", true);
  }
  if (twin && twin != &self)
    if (Text* shadow = twin->getComponent<Text>()) shadow->text = value;
}

}  // namespace engine
