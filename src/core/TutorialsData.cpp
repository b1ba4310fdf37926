/*
 * Returns both tutorial flags and both loading counters to their initial values.
 */
#include "core/TutorialsData.h"

void TutorialsData::reset() {
  basicTutorialCompleted = false;
  upgradeTutorialCompleted = false;
  loadingHintID = 0;
  loadingScreenID = 0;
}
