#include "level/TutorialText.h"
