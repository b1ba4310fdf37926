#include "ui/screens/LoadingScreen.h"

#include "core/GameManager.h"
#include "core/StringUtil.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void LoadingScreen::init(LoadingTypes type, bool increaseHintID) {
  numHints = 1;
  numScreens = static_cast<int>(screenImages.size());
  const char* caption = type == LoadingTypes::ADVERT     ? "ADVERT"
                        : type == LoadingTypes::TUTORIAL ? "STARTING TUTORIAL"
                                                         : "LOADING";
  if (loadingText) loadingText->setText(StringUtil::toUpper(caption));
  initHints();
  if (increaseHintID && GameManager::playerData) {
    TutorialsData& counters = GameManager::playerData->TutorialsData;
    ++counters.loadingHintID;
    ++counters.loadingScreenID;
    GameManager::Save();
  }
}

void LoadingScreen::initHints() {
  if (!GameManager::playerData) return;
  TutorialsData& counters = GameManager::playerData->TutorialsData;
  if (counters.loadingHintID == numHints) counters.loadingHintID = 0;
  if (counters.loadingScreenID == numScreens) counters.loadingScreenID = 0;
  // A stored index beyond this cover's pictures (a save from a build with more of them) would read
  // past the list, and one near the int's limit would overflow when it next grows; such a save
  // starts the rotation again instead. Both counters stay within 0 to their count, so every
  // increment after this is safe.
  if (counters.loadingScreenID < 0 || counters.loadingScreenID > numScreens) counters.loadingScreenID = 0;
  if (counters.loadingHintID < 0 || counters.loadingHintID > numHints) counters.loadingHintID = 0;
  if (bgImage && counters.loadingScreenID < static_cast<int>(screenImages.size()))
    bgImage->sprite = screenImages[static_cast<size_t>(counters.loadingScreenID)];
  if (hintTextArea) hintTextArea->setText(StringUtil::toUpper(""));
}
