#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The sound sources of a tank or vehicle.
class CharacterAudioSources : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> soundExplode;
};
