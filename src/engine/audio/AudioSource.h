#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound emitter on a scene object. The clip is a resource path under content/ ("Sound/2D/tap").
// With no sound device it plays silently; playCount() tells tests what was played.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  int playCount() const { return playCount_; }

  void awake() override;

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace engine
