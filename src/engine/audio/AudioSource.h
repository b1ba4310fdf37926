#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// A sound emitter on a scene object. `clip` is what play() starts; content names it by resource path
// ("Sound/2D/tap"), loaded when the source is created. Volume is a gain from 0 to 1; pitch scales
// speed and frequency (0.5 plays an octave down at half speed). Changes of volume and pitch reach a
// playing sound at the end of the frame. Without a sound device sources keep their playing state by
// the clock, silently; playCount() tells tests how often play() was called.
class AudioSource : public Component {
 public:
  std::string clipPath;  // content field "clip"
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // Heard from the source's position relative to the listener, fainter with distance; otherwise
  // heard at full volume in the middle, wherever the source is.
  bool spatial = false;
  // How fast a spatial sound grows fainter beyond 10 units: 1 halves it at 20 units, 0 keeps it at
  // full volume wherever it is, only placed to the side it comes from.
  float rolloff = 1;

  // Starts the clip from its beginning (cutting off what played); nothing when there is no clip.
  void play();
  void stop();
  bool isPlaying() const;
  int playCount() const { return playCount_; }

  ~AudioSource() override;
  void awake() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  // The system that holds this source's voice while attached; a runtime's systems outlive its objects.
  AudioSystem* system_ = nullptr;
  bool attached_ = false;
  unsigned handle_ = 0;  // the device's source, 0 when silent
  // Silent playback: whether the clip is still running and where, in seconds of the clip.
  bool silentPlaying_ = false;
  double silentPosition_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
