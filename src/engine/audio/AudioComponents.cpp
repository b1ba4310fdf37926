/*
 * Ties the names content files use for the audio components to their C++ types and settable
 * members.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

// Component types of this subsystem that content files may name.
void registerAudioComponents(ComponentRegistry& registry) {
  // The content field "clip" fills the path string; awake() or play() then looks up the shared
  // clip itself.
  registry.add<AudioSource>("AudioSource", {field("clip", &AudioSource::clipPath), field("volume", &AudioSource::volume),
                                            field("pitch", &AudioSource::pitch), field("loop", &AudioSource::loop),
                                            field("playOnAwake", &AudioSource::playOnAwake),
                                            field("spatial", &AudioSource::spatial),
                                            field("rolloff", &AudioSource::rolloff)});
  // No fields: the listener's position and direction come from its object's transform.
  registry.add<AudioListener>("AudioListener");
}

}  // namespace engine
