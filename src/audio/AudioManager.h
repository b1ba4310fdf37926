#pragma once
#include <memory>
#include <vector>

#include "core/MusicTracks.h"
#include "audio/SoundFiles.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's one audio component, reached through AudioManager::instance: the music with a fade-out
// and fade-in between tracks, short effects in rotation over a pool of sources, the music and sound
// mute settings of the save (read whenever they matter), and the reminder notification scheduled
// when the app is left on the day of the first start. The first instance created lives for the
// process and survives scene loads; any later one removes itself. Every scene the game can start on
// carries the template "prefabs/Audio/AudioManager".
//
// Callers outside: `if (AudioManager::instance) AudioManager::instance->playSound(SoundFiles::TAP, 1, -1);`
class AudioManager : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/Audio/AudioManager";
  static constexpr const char* kNotificationTitle = "Kestrava";
  static constexpr const char* kNotificationText = "Beat more levels today?";

 private:
  std::shared_ptr<engine::AudioClip> track1;
  std::shared_ptr<engine::AudioClip> track2;
  std::shared_ptr<engine::AudioClip> track3;
  std::shared_ptr<engine::AudioClip> trackMenu;

 public:
  MusicTracks currentTrackID = MusicTracks::MUTED;  // the track last requested; MUTED when none
  std::shared_ptr<engine::AudioClip> currentTrack;
  std::shared_ptr<engine::AudioClip> currentSound;  // the last effect's clip

 private:
  std::shared_ptr<engine::AudioClip> soundFinish;
  std::shared_ptr<engine::AudioClip> soundCoin;
  std::shared_ptr<engine::AudioClip> soundTap;
  std::shared_ptr<engine::AudioClip> soundVictory;
  std::shared_ptr<engine::AudioClip> soundDefeat;

 public:
  std::shared_ptr<engine::AudioClip> soundCannon;
  engine::Ref<engine::AudioSource> musicSource;                // set on the template
  std::vector<engine::Ref<engine::AudioSource>> soundSources;  // the effects' pool; set on the template
  // Beside the music: the quiet bed under an end screen and the traffic heard in a level (both
  // optional, set on the template).
  engine::Ref<engine::AudioSource> bedSource;
  engine::Ref<engine::AudioSource> ambienceSource;

  // The bed is the menu's music, played quietly.
  static constexpr const char* kBedClip = "Music/TrackMenu";
  static constexpr const char* kAmbienceClip = "Sound/Ambience/traffic";
  static constexpr const char* kStarClip = "Sound/2D/star";
  static constexpr float kBedVolume = 0.35f;      // under the music's full volume
  static constexpr float kBedFadeSeconds = 1.5f;
  static constexpr float kAmbienceVolume = 0.3f;

 private:
  int soundSourceID = 0;  // next pool slot
  bool firstTrack = true; // the next track starts without fading out a previous one
  std::vector<int> pendingFadeIns;  // delayed fade-ins of track changes, cancelled by stopMusic
  int pendingBed = 0;               // the delayed start of the bed, 0 when none
  engine::Routine fadeBedIn();
  // Plays `clip` on the next source of the pool, cutting off what that source played.
  void startOnPool(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);

 public:
  static inline engine::Ref<AudioManager> instance;

  // Switches the music; the same track as the last request does nothing.
  void playTrack(MusicTracks musicTrack);
  // Stops the music at once, and the fade-in of a track change that is still waiting.
  void stopMusic();
  // Starts currentTrack on the music source, fading in over 1 s.
  void fadeIn();
  // Fades `target` to `aValue` over `aTime` seconds of scaled time, from silence when `aValue` is 1
  // and from full volume otherwise. Start it on this component.
  engine::Routine FadeVolume(engine::Ref<engine::AudioSource> target, float aValue, float aTime);
  // Plays one effect on the next source of the pool. `comboValue` is not used.
  void playSound(SoundFiles id, float pitchValue, int comboValue);
  // Schedules the reminder when the save allows it and today is the day of the first start.
  void sendNotification1();
  // Hours from a local hour (0..23) to the reminder.
  static int notificationDelayHours(int hour);
  int nextSoundSource() const { return soundSourceID; }

  // Plays `clip` once on the next source of the pool, like an effect, without changing
  // currentSound; nothing when sound is muted.
  void playClip(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);
  // The clip at `resourcePath`, loaded once.
  std::shared_ptr<engine::AudioClip> clip(const char* resourcePath) { return load(resourcePath); }
  // Starts the end screen's bed after `delaySeconds` (when music is not muted), fading in; any
  // track request or stopMusic after this call stops it or keeps it from starting.
  void playBedAfter(float delaySeconds);
  void stopBed();
  bool bedPlaying() const;
  // The traffic loop of a level, while sound is not muted.
  void startAmbience();
  void stopAmbience();

  void awake() override;
  // Starts the requested track once its file has come (content fetched after the start).
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onApplicationQuit() override;

 private:
  std::shared_ptr<engine::AudioClip> load(const char* resourcePath);
  std::shared_ptr<engine::AudioClip> clipOf(MusicTracks track);
  bool waitingForTrack = false;  // fadeIn found no clip yet: it starts when the file has come
  bool waitingForAmbience = false;  // the traffic loop had not come yet: it starts when it has
};
