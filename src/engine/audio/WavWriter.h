#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

// Writes 16-bit PCM WAV files from float samples (-1..1, clipped), interleaved. The header's sizes
// are filled in by close() (or the destructor).
class WavWriter {
 public:
  WavWriter(const std::string& path, int channels, int sampleRate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool ok() const { return static_cast<bool>(out_); }
  void write(const float* samples, size_t frames);
  // Doubles are rounded to 16 bits from their own precision (tools that compute in doubles).
  void write(const double* samples, size_t frames);
  // Finishes the file; false when anything failed to be written.
  bool close();

 private:
  template <typename Sample>
  void writeSamples(const Sample* samples, size_t frames);

  std::ofstream out_;
  int channels_;
  int sampleRate_;
  uint64_t frames_ = 0;
  bool closed_ = false;
};

}  // namespace engine
