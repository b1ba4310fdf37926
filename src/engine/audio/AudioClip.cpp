#include "engine/audio/AudioClip.h"

#include <cstdlib>

// Declarations only: Debian's libstb carries the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, std::string& error) {
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    error = "not a readable Ogg Vorbis file: " + file;
    return nullptr;
  }
  if (channels < 1 || channels > 2 || rate <= 0) {
    std::free(decoded);
    error = "only mono and stereo sounds are supported: " + file;
    return nullptr;
  }
  std::vector<int16_t> samples(decoded, decoded + static_cast<size_t>(frames) * channels);
  std::free(decoded);
  return std::make_shared<AudioClip>(file, channels, rate, std::move(samples));
}

}  // namespace engine
