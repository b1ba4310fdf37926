#pragma once

// Tutorial flags and the loading screen's rotation counters; saved.
class TutorialsData {
 public:
  bool basicTutorialCompleted = false;
  bool upgradeTutorialCompleted = false;
  int loadingHintID = 0;
  int loadingScreenID = 0;

  void reset();

  bool operator==(const TutorialsData&) const = default;
};
