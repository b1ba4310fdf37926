#include "engine/audio/AudioLoopback.h"

namespace engine {

// The browser's OpenAL plays only through the page's AudioContext: there is no mix to read back.
AudioLoopback::Handles AudioLoopback::open(int, const char*& error) {
  error = "audio: OpenAL has no loopback device, nothing is recorded";
  return {};
}

void AudioLoopback::render(void*, float*, std::size_t) {}

}  // namespace engine
