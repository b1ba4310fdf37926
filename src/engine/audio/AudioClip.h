#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound from an Ogg Vorbis file: 16-bit samples, interleaved when stereo. Loading reads only the
// file's format and length; the samples are decoded when first asked for, so runs without a sound
// device never decode. Clips longer than kStreamedSeconds (the music) are never decoded whole to be
// played: they play from a stream that decodes a little ahead (AudioClipReader). Shared by every
// source that plays it.
class AudioClip {
 public:
  static constexpr double kStreamedSeconds = 5;

  // Reads the file's format; nullptr when it cannot be read or is not Ogg Vorbis (`error` says why).
  static std::shared_ptr<AudioClip> load(const std::string& file, std::string& error);
  // A clip made in memory (tests, tools).
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one value per channel each).
  size_t frames() const { return frames_; }
  // Length in seconds at pitch 1.
  double duration() const { return static_cast<double>(frames_) / sampleRate_; }
  // Whether sources play this clip from a stream rather than from its decoded samples.
  bool streamed() const { return duration() > kStreamedSeconds; }
  // Whether the samples come from the file `name()` (otherwise they were made in memory).
  bool fromFile() const { return fromFile_; }
  // The decoded samples, decoded whole on the first call and kept; empty when the file could not be
  // decoded after all.
  const std::vector<int16_t>& samples() const;

 private:
  AudioClip(std::string file, int channels, int sampleRate, size_t frames);

  std::string name_;
  int channels_;
  int sampleRate_;
  bool fromFile_;
  mutable size_t frames_;
  mutable bool decoded_ = false;
  mutable std::vector<int16_t> samples_;
};

}  // namespace engine
