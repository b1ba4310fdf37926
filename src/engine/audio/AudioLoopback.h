#pragma once
#include <cstddef>

namespace engine {

// OpenAL's loopback device: a mix rendered on request into memory instead of a sound card (for
// recordings and tests). Desktop OpenAL Soft has it; the browser's OpenAL has none, and there
// open() fails and the system stays with the device or silent outputs. Handles are OpenAL's
// ALCdevice and ALCcontext, kept opaque so that OpenAL's headers stay in the .cpp files.
class AudioLoopback {
 public:
  struct Handles {
    void* device = nullptr;
    void* context = nullptr;
  };
  // Opens the loopback device and a context mixing interleaved stereo float at `rate`. Without a
  // loopback device returns null handles and puts the log line in `error`; when only the context
  // fails, the device comes back with a null context, for the caller to close.
  static Handles open(int rate, const char*& error);
  // The next `frames` sample frames of the mix on `device` into `out` (2 * frames floats).
  static void render(void* device, float* out, std::size_t frames);
};

}  // namespace engine
