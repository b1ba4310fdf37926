/*
 * Opens an OpenAL Soft device that mixes into memory as stereo float, and renders blocks from it
 * through extension functions looked up at run time.
 */
#include "engine/audio/AudioLoopback.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {

namespace {
LPALCRENDERSAMPLESSOFT renderSamples() {
  static const auto function =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return function;
}
}  // namespace

AudioLoopback::Handles AudioLoopback::open(int rate, const char*& error) {
  Handles handles;
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = nullptr;
  // The device is opened only when both functions were found, which is why render() can call its
  // pointer unchecked.
  if (!openLoopback || !renderSamples() || !(device = openLoopback(nullptr))) {
    error = "audio: OpenAL has no loopback device, nothing is recorded";
    return handles;
  }
  handles.device = device;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  // May be null while the device is set and error is untouched, so the caller checks the context
  // separately.
  handles.context = alcCreateContext(device, attributes);
  return handles;
}

void AudioLoopback::render(void* device, float* out, std::size_t frames) {
  renderSamples()(static_cast<ALCdevice*>(device), out, static_cast<ALCsizei>(frames));
}

}  // namespace engine
