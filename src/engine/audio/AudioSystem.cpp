#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLoopback.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Loopback renders are cut into blocks this long, with the streams refilled between blocks, so a
// long render never outruns a stream's queue.
constexpr size_t kRenderBlock = AudioSystem::kLoopbackRate / 10;
}  // namespace

// The OpenAL side: one device and context per runtime, the short clips uploaded to it whole and the
// streams of the sources playing long ones.
struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;  // the mix is rendered on request
  std::map<const AudioClip*, ALuint> buffers;
  // Clips stay alive while their samples are on the device.
  std::vector<std::shared_ptr<AudioClip>> uploaded;
  std::map<const AudioSource*, std::unique_ptr<AudioStream>> streams;

  // Several runtimes (tests) may each hold a context; calls go to this one.
  void makeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  ~Device() {
    if (context) {
      makeCurrent();
      streams.clear();
      for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (none in a runtime: objects go first) lose their voices.
  if (device_) device_->makeCurrent();
  for (AudioSource* source : sources_) {
    if (device_) device_->streams.erase(source);
    if (device_ && source->handle_) alDeleteSources(1, &source->handle_);
    source->attached_ = false;
    source->handle_ = 0;
    source->system_ = nullptr;
  }
}

AudioOutput AudioSystem::open(AudioOutput wanted) {
  if (opened_) return output_;
  opened_ = true;
  if (wanted == AudioOutput::Silent) return output_;
  auto device = std::make_unique<Device>();
  if (wanted == AudioOutput::Device) {
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
      runtime_.log().write("audio: no sound device, the game runs silent");
      return output_;
    }
    device->context = alcCreateContext(device->device, nullptr);
  } else {
    const char* error = nullptr;
    const AudioLoopback::Handles handles = AudioLoopback::open(kLoopbackRate, error);
    device->device = static_cast<ALCdevice*>(handles.device);
    device->context = static_cast<ALCcontext*>(handles.context);
    device->loopback = true;
    if (!device->device) {
      runtime_.log().write(error);
      return output_;
    }
  }
  if (!device->context) {
    runtime_.log().write("audio: the sound device refused a context, the game runs silent");
    return output_;
  }
  device->makeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  device_ = std::move(device);
  output_ = wanted;
  // Sources that played silently before the device opened get voices when they next play.
  return output_;
}

std::shared_ptr<AudioClip> AudioSystem::clip(const std::string& resourcePath) {
  std::string key = resourcePath;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> loaded;
  if (auto file = runtime_.content().resolve(resourcePath, ".ogg")) {
    std::string error;
    loaded = AudioClip::load(*file, error);
    if (!loaded) runtime_.log().write("audio: " + error);
    // With a device the samples are decoded now, not in the middle of play; long clips are decoded
    // as they play instead.
    if (loaded && device_ && !loaded->streamed()) loaded->samples();
  } else if (runtime_.content().arriving()) {
    return nullptr;  // still on its way: asked again later, and only then reported
  } else {
    runtime_.log().write("audio: no sound \"" + resourcePath + "\"");
  }
  clips_.emplace(key, loaded);
  return loaded;
}

std::vector<float> AudioSystem::render(size_t frames) {
  std::vector<float> out(frames * 2, 0.0f);
  if (device_ && device_->loopback) {
    device_->makeCurrent();
    for (size_t done = 0; done < frames;) {
      const size_t block = std::min(kRenderBlock, frames - done);
      updateStreams();
      AudioLoopback::render(device_->device, out.data() + 2 * done, block);
      done += block;
    }
  }
  rendered_ += frames;
  return out;
}

void AudioSystem::setListener(AudioListener* listener) { listener_ = listener; }

// ---------------------------------------------------------------- voices

void AudioSystem::attach(AudioSource& source) {
  if (source.attached_) return;
  source.attached_ = true;
  source.system_ = this;
  sources_.push_back(&source);
}

void AudioSystem::detach(AudioSource& source) {
  if (!source.attached_) return;
  if (device_ && source.handle_) {
    device_->makeCurrent();
    device_->streams.erase(&source);
    alSourceStop(source.handle_);
    alDeleteSources(1, &source.handle_);
  }
  source.handle_ = 0;
  source.attached_ = false;
  source.system_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

unsigned AudioSystem::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = device_->buffers.find(clip.get());
  if (it != device_->buffers.end()) return it->second;
  ALuint buffer = 0;
  const auto& samples = clip->samples();
  if (samples.empty()) {
    device_->buffers.emplace(clip.get(), 0);
    return 0;
  }
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    if (buffer) alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  device_->buffers.emplace(clip.get(), buffer);
  device_->uploaded.push_back(clip);
  return buffer;
}

void AudioSystem::start(AudioSource& source) {
  attach(source);
  source.silentPlaying_ = false;
  source.silentPosition_ = 0;
  if (device_) {
    device_->makeCurrent();
    if (!source.handle_) {
      alGetError();
      alGenSources(1, &source.handle_);
      // Out of voices: this source plays silently.
      if (alGetError() != AL_NO_ERROR) source.handle_ = 0;
    }
  }
  // A stream of the last clip stops and lets go of its buffers.
  if (source.handle_) device_->streams.erase(&source);
  if (!source.clip) {
    if (source.handle_) alSourceStop(source.handle_);
    return;
  }
  if (source.handle_ && source.clip->streamed()) {
    alSourceStop(source.handle_);
    alSourcei(source.handle_, AL_BUFFER, 0);
    sync(source);
    alSourcei(source.handle_, AL_LOOPING, AL_FALSE);
    auto stream = std::make_unique<AudioStream>(source.handle_, source.clip, source.loop);
    // A file that cannot be decoded after all plays silently, as a short one does.
    if (!stream->playing()) {
      source.silentPlaying_ = true;
      return;
    }
    device_->streams.emplace(&source, std::move(stream));
    return;
  }
  const unsigned buffer = source.handle_ ? bufferFor(source.clip) : 0;
  if (!buffer) {
    source.silentPlaying_ = true;
    return;
  }
  alSourceStop(source.handle_);
  alSourcei(source.handle_, AL_BUFFER, static_cast<ALint>(buffer));
  sync(source);
  alSourcePlay(source.handle_);
}

void AudioSystem::stop(AudioSource& source) {
  source.silentPlaying_ = false;
  if (device_ && source.handle_) {
    device_->makeCurrent();
    device_->streams.erase(&source);
    alSourceStop(source.handle_);
  }
}

bool AudioSystem::playing(const AudioSource& source) const {
  if (!source.attached_) return false;
  if (!device_ || !source.handle_) return source.silentPlaying_;
  device_->makeCurrent();
  if (auto stream = device_->streams.find(&source); stream != device_->streams.end())
    return stream->second->playing() || source.silentPlaying_;
  ALint state = AL_STOPPED;
  alGetSourcei(source.handle_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || source.silentPlaying_;
}

int AudioSystem::playingCount() const {
  int n = 0;
  for (const AudioSource* source : sources_)
    if (playing(*source)) ++n;
  return n;
}

// The device's copy of the source's settings (the caller made the context current).
void AudioSystem::sync(AudioSource& source) {
  const ALuint id = source.handle_;
  alSourcef(id, AL_GAIN, std::clamp(source.volume, 0.0f, 1.0f));
  // OpenAL refuses a pitch of 0 or less; the slowest it plays is close to a stop.
  alSourcef(id, AL_PITCH, std::max(source.pitch, 0.01f));
  // A stream loops by reading on from the start: OpenAL looping would replay its queue.
  const bool streamed = device_->streams.count(&source) > 0;
  alSourcei(id, AL_LOOPING, source.loop && !streamed ? AL_TRUE : AL_FALSE);
  if (source.spatial) {
    const Vec3 p = source.transform().position();
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(id, AL_POSITION, p.x, p.y, -p.z);
    alSourcef(id, AL_REFERENCE_DISTANCE, 10.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, std::max(source.rolloff, 0.0f));
  } else {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
  }
}

void AudioSystem::updateStreams() {
  for (auto it = device_->streams.begin(); it != device_->streams.end();) {
    it->second->update(it->first->loop);
    // A stream that has played to its end frees its buffers now.
    if (it->second->playing())
      ++it;
    else
      it = device_->streams.erase(it);
  }
}

void AudioSystem::advanceSilent(AudioSource& source, double seconds) {
  if (!source.silentPlaying_ || !source.clip) {
    source.silentPlaying_ = false;
    return;
  }
  source.silentPosition_ += seconds * std::max(source.pitch, 0.01f);
  const double length = source.clip->duration();
  if (source.silentPosition_ < length) return;
  if (source.loop && length > 0)
    source.silentPosition_ = std::fmod(source.silentPosition_, length);
  else
    source.silentPlaying_ = false;
}

void AudioSystem::frameEnd() {
  const float now = runtime_.time().unscaledTime;
  const double elapsed = std::max(0.0f, now - lastUnscaledTime_);
  lastUnscaledTime_ = now;
  if (device_) {
    device_->makeCurrent();
    if (AudioListener* l = listener_.get()) {
      const Vec3 p = l->transform().position();
      const Vec3 at = l->transform().rotation() * Vec3{0, 0, 1};
      const Vec3 up = l->transform().up();
      // OpenAL is right-handed (forward -Z), our world left-handed (forward +Z): Z is mirrored.
      const float orientation[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
      alListener3f(AL_POSITION, p.x, p.y, -p.z);
      alListenerfv(AL_ORIENTATION, orientation);
    }
  }
  for (AudioSource* source : sources_) {
    if (device_ && source->handle_) {
      sync(*source);
    }
    advanceSilent(*source, elapsed);
  }
  if (device_) updateStreams();
  if (sink_ && output_ == AudioOutput::Loopback) {
    const auto due = static_cast<size_t>(std::llround(static_cast<double>(now) * kLoopbackRate));
    if (due > rendered_) {
      std::vector<float> samples = render(due - rendered_);
      sink_(samples.data(), samples.size() / 2);
    }
  }
}

}  // namespace engine
