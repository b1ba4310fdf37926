/*
 * Creates clips from memory or from an Ogg Vorbis file. load() opens the file just long enough to
 * take its format and length, and samples() decodes it whole on first use into mutable members. A
 * clip made in memory starts out as decoded, so samples() never looks for a file.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>

// Declarations only: Debian's libstb carries the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      fromFile_(false),
      frames_(samples.size() / static_cast<size_t>(channels)),
      decoded_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string file, int channels, int sampleRate, size_t frames)
    : name_(std::move(file)), channels_(channels), sampleRate_(sampleRate), fromFile_(true), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, std::string& error) {
  int status = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &status, nullptr);
  if (!vorbis) {
    error = "not a readable Ogg Vorbis file: " + file;
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis);
  stb_vorbis_close(vorbis);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
    error = "only mono and stereo sounds are supported: " + file;
    return nullptr;
  }
  // The file constructor is private, which std::make_shared could not reach.
  return std::shared_ptr<AudioClip>(
      new AudioClip(file, info.channels, static_cast<int>(info.sample_rate), static_cast<size_t>(frames)));
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (decoded_) return samples_;
  // Set before decoding, so a file that fails is tried once and stays empty afterwards.
  decoded_ = true;
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_filename(name_.c_str(), &channels, &rate, &decoded);
  // Samples are kept only if the format still matches what load() recorded; frames_ then takes the
  // decoded count, and duration() follows it.
  if (frames > 0 && decoded && channels == channels_ && rate == sampleRate_) {
    samples_.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    frames_ = static_cast<size_t>(frames);
  }
  std::free(decoded);
  return samples_;
}

}  // namespace engine
