/*
 * Registers the audio manager under the type name that content files use and ties four field names
 * to its source members, so that a template can hand it the sources it plays through.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"

// Component types of the audio subsystem that content files may name.
void registerSoundComponents(engine::ComponentRegistry& registry) {
  registry.add<AudioManager>("AudioManager", {engine::field("musicSource", &AudioManager::musicSource),
                                              engine::field("soundSources", &AudioManager::soundSources),
                                              engine::field("bedSource", &AudioManager::bedSource),
                                              engine::field("ambienceSource", &AudioManager::ambienceSource)});
}
