/*
 * Streams interleaved samples to disk as 16-bit PCM behind a 44-byte WAV header. The constructor
 * writes that header with a data size of zero, write() converts and appends samples while counting
 * frames, and close() returns to the start to put in the real sizes. After close(), writes are
 * ignored.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

void put32(std::ofstream& out, uint32_t v) {
  // Shifting gives the little-endian order WAV needs on any machine: 48000 (0xBB80) is written as
  // 80 BB 00 00.
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}
void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void header(std::ofstream& out, int channels, int rate, uint32_t dataBytes) {
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int channels, int sampleRate)
    : out_(path, std::ios::binary | std::ios::trunc), channels_(channels), sampleRate_(sampleRate) {
  if (out_) header(out_, channels_, sampleRate_, 0);
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const float* samples, size_t frames) { writeSamples(samples, frames); }

void WavWriter::write(const double* samples, size_t frames) { writeSamples(samples, frames); }

template <typename Sample>
void WavWriter::writeSamples(const Sample* samples, size_t frames) {
  if (!out_ || closed_) return;
  std::vector<char> bytes(frames * static_cast<size_t>(channels_) * 2);
  for (size_t i = 0; i < frames * static_cast<size_t>(channels_); ++i) {
    // Clamped before the cast, as a larger value would not fit int16_t. 0.5 gives lround(16383.5)
    // = 16384, stored as 00 40.
    const Sample v = std::clamp(samples[i], Sample(-1), Sample(1));
    const auto s = static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * Sample(32767))));
    bytes[2 * i] = static_cast<char>(s);
    bytes[2 * i + 1] = static_cast<char>(s >> 8);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  frames_ += frames;
}

bool WavWriter::close() {
  if (closed_) return ok();
  closed_ = true;
  if (!out_) return false;
  // WAV sizes are 32-bit; a longer recording keeps its samples but caps the header.
  const uint64_t bytes = std::min<uint64_t>(frames_ * static_cast<uint64_t>(channels_) * 2, 0xFFFFFFDBu);
  // The header is 44 bytes whatever its sizes, so rewriting it leaves the samples untouched. The
  // capped size plus 36 is exactly 0xFFFFFFFF, so the RIFF size cannot wrap.
  out_.seekp(0);
  header(out_, channels_, sampleRate_, static_cast<uint32_t>(bytes));
  out_.close();
  return !out_.fail();
}

}  // namespace engine
