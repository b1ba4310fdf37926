#include "combat/CharacterAudioSources.h"
