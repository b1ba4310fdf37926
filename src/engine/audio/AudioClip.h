#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound decoded from an Ogg Vorbis file: 16-bit samples, interleaved when stereo. Immutable once
// loaded; shared by every source that plays it.
class AudioClip {
 public:
  // Decodes the file; nullptr when it cannot be read or is not Ogg Vorbis (`error` says why).
  static std::shared_ptr<AudioClip> load(const std::string& file, std::string& error);
  // A clip made in memory (tests, tools).
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one value per channel each).
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Length in seconds at pitch 1.
  double duration() const { return static_cast<double>(frames()) / sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<int16_t> samples_;
};

}  // namespace engine
