#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/screens/LoadingTypes.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

// The full-screen cover shown while a scene loads: a caption, a background picture that advances
// from one showing to the next, and a hint line. The rotation counters live in the save data
// (TutorialsData.loadingHintID and loadingScreenID), so the pictures keep advancing across runs.
// Every loading cover of the game must carry the same number of pictures.
class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::UiImage> bgImage;
  engine::Ref<engine::GameObject> closeBtn;  // carried
  std::vector<std::string> screenImages;     // sprite resource paths, at least one
  engine::Ref<engine::Text> hintTextArea;

  // Prepares one showing: the caption for `type`, the picture and hint; with `increaseHintID` the
  // counters advance for the next showing and the game is saved.
  void init(LoadingTypes type, bool increaseHintID);
  // Wraps the counters at their counts and shows the picture and the (empty) hint.
  void initHints();
  void updateImage() {}

  int hintCount() const { return numHints; }
  int screenCount() const { return numScreens; }

 private:
  int numHints = 4;
  int numScreens = 1;
};
