/*
 * Brings the button and Escape together in follow, where followed_ lets only the first request
 * through; an empty `scene` does nothing and leaves that flag unset.
 */
#include "ui/screens/SceneLink.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "ui/common/EscapeKey.h"
#include "ui/screens/MenuAudio.h"

void SceneLink::start() {
  if (!button) return;
  engine::Ref<SceneLink> self = this;
  button->onClick.add([self] {
    if (self) self->follow();
  });
}

void SceneLink::update() {
  if (runtime().system<EscapeKey>().consume()) follow();
}

void SceneLink::follow() {
  if (followed_ || scene.empty()) return;
  followed_ = true;
  MenuAudio::tap();
  runtime().instantiate(kLoadingTemplate);
  runtime().loadScene(scene);
}
