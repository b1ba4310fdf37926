/*
 * Gives an Escape press to one caller per frame by remembering the frame number in which it was
 * taken.
 */
#include "ui/common/EscapeKey.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "ui/common/DialogBox.h"

bool EscapeKey::consume(bool modal) {
  if (!runtime_.system<engine::Input>().keyDown(engine::Key::Escape)) return false;
  // Refuses before the key is marked as taken, so the dialog box can still get it this frame.
  if (!modal && runtime_.findFirst<DialogBox>()) return false;
  const int frame = runtime_.time().frameCount;
  if (takenInFrame_ == frame) return false;
  takenInFrame_ = frame;
  return true;
}
