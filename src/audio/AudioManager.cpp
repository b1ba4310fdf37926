/*
 * Turns the game's requests into playback on the sources set on the template. A music request is
 * recorded in currentTrackID and currentTrack, and fadeIn plays whatever currentTrack holds by the
 * time it runs; effects take the next slot of the pool, while the bed and the ambience have a
 * source each. A clip may be missing while content is still arriving, so update tries again for a
 * waiting track or ambience loop. Leaving the app leads to sendNotification1, and coming back
 * cancels the reminder.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"

namespace {

// Null until the player data exists; both mute checks below then answer false, so music and sound
// count as on.
const SettingsData* settings() {
  return GameManager::playerData ? &GameManager::playerData->settingsData : nullptr;
}
bool musicMuted() { return settings() && settings()->musicMuted; }
bool soundMuted() { return settings() && settings()->soundMuted; }

}  // namespace

std::shared_ptr<engine::AudioClip> AudioManager::load(const char* resourcePath) {
  return runtime().system<engine::AudioSystem>().clip(resourcePath);
}

void AudioManager::awake() {
  // Settings before the first track, so it already loops.
  if (musicSource) musicSource->loop = true;
  for (auto& source : soundSources)
    if (source) source->loop = false;
  // Scene loads spare root objects only.
  if (transform().parent()) transform().setParent(nullptr);
  gameObject().dontDestroyOnLoad();

  // A later manager has gone through the set-up above as well, but it looks up no clips and
  // destroys its own object, so the first one's state is untouched.
  if (!instance) {
    instance = this;
    trackMenu = load("Music/TrackMenu");
    track1 = load("Music/Track1");
    track2 = load("Music/Track2");
    track3 = load("Music/Track3");
    soundFinish = load("Sound/2D/level_cleared");
    soundTap = load("Sound/2D/tap");
    soundCoin = load("Sound/2D/coin");
    soundDefeat = load("Sound/2D/defeat");
    soundVictory = load("Sound/2D/victory");
    soundCannon = load("Sound/Cannons/cannon1");
    currentTrackID = MusicTracks::MUTED;
    firstTrack = true;
    if (GameManager::inited && !GameManager::currentLevelData) playTrack(MusicTracks::MENU);
  } else if (instance.get() != this) {
    runtime().destroy(&gameObject());
  }
}

// ---------------------------------------------------------------- music

std::shared_ptr<engine::AudioClip> AudioManager::clipOf(MusicTracks track) {
  // The member is taken by reference, so a clip found late is kept and not looked up again at the
  // next request.
  auto pick = [](std::shared_ptr<engine::AudioClip>& clip, const char* path, AudioManager& self) {
    // A track that had not yet come when the manager woke is looked up again.
    if (!clip) clip = self.load(path);
    return clip;
  };
  switch (track) {
    case MusicTracks::MENU: return pick(trackMenu, "Music/TrackMenu", *this);
    case MusicTracks::STEALTH: return pick(track2, "Music/Track2", *this);
    case MusicTracks::STEALTH_2: return pick(track3, "Music/Track3", *this);
    default: return pick(track1, "Music/Track1", *this);  // TRACK1, and MUTED or any other value as a request
  }
}

void AudioManager::update() {
  if (waitingForAmbience) startAmbience();
  if (!waitingForTrack) return;
  if (currentTrackID == MusicTracks::MUTED || musicMuted()) {
    waitingForTrack = false;
    return;
  }
  currentTrack = clipOf(currentTrackID);
  if (currentTrack) fadeIn();
}

// The bed stops even when the track is unchanged. While music is muted the request is still
// recorded, but no fade starts and firstTrack keeps its value.
void AudioManager::playTrack(MusicTracks musicTrack) {
  stopBed();
  if (musicTrack == currentTrackID) return;
  currentTrackID = musicTrack;
  currentTrack = clipOf(musicTrack);
  if (musicMuted()) return;
  if (firstTrack) {
    fadeIn();
    firstTrack = false;
    return;
  }
  // The old track fades out over 1 s, and the delayed call starts the new one after the same
  // second. That call reads currentTrack when it fires, so after two quick changes it starts the
  // later track.
  startRoutine(FadeVolume(musicSource, 0, 1));
  engine::Tweens& tweens = runtime().tweens();
  std::erase_if(pendingFadeIns, [&tweens](int call) { return !tweens.running(call); });
  pendingFadeIns.push_back(tweens.delayedCall(1, [this] { fadeIn(); }, lifeToken()));
}

void AudioManager::fadeIn() {
  if (!musicSource) return;
  // A missing clip waits only while content is arriving; otherwise the source is given the empty
  // clip in place of the old track.
  waitingForTrack = !currentTrack && runtime().content().arriving();
  if (waitingForTrack) return;
  musicSource->clip = currentTrack;
  musicSource->play();
  startRoutine(FadeVolume(musicSource, 1, 1));
}

void AudioManager::stopMusic() {
  stopBed();
  // MUTED lets the same track be requested again afterwards, and makes update drop a track that
  // still waits for its file.
  currentTrackID = MusicTracks::MUTED;
  firstTrack = true;
  // A track change still fading out would otherwise start its track after the stop.
  for (int call : pendingFadeIns) runtime().tweens().cancel(call);
  pendingFadeIns.clear();
  if (musicSource && musicSource->isPlaying()) musicSource->stop();
}

engine::Routine AudioManager::FadeVolume(engine::Ref<engine::AudioSource> target, float aValue, float aTime) {
  if (!target) co_return;
  target->volume = aValue == 1 ? 0.0f : 1.0f;
  const float start = target->volume;
  float t = 0;
  // Fading to 1 over 1 s with frames of 0.25 s sets 0.25, 0.5, 0.75 and 1, then runs once more
  // with t at 1.25; the clamp on k keeps that last step at 1. With aTime 0, k is 1 at once and the
  // target volume is set in the first step.
  while (t <= aTime) {
    t += runtime().time().deltaTime;
    if (!target) co_return;
    const float k = aTime > 0 ? std::min(t / aTime, 1.0f) : 1.0f;
    target->volume = start + (aValue - start) * k;
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------- effects

void AudioManager::playSound(SoundFiles id, float pitchValue, int comboValue) {
  (void)comboValue;
  if (soundMuted()) return;
  std::shared_ptr<engine::AudioClip> clip = currentSound;
  float volume = 1;
  float pitch = pitchValue;
  // A sound that had not yet come when the manager woke is looked up again.
  auto pick = [this](std::shared_ptr<engine::AudioClip>& member, const char* path) {
    if (!member) member = load(path);
    return member;
  };
  switch (id) {
    case SoundFiles::FINISHED: clip = pick(soundFinish, "Sound/2D/level_cleared"); break;
    case SoundFiles::TAP:
      clip = pick(soundTap, "Sound/2D/tap");
      volume = 0.75f;
      pitch = 0.4f;
      break;
    case SoundFiles::COIN:
      clip = pick(soundCoin, "Sound/2D/coin");
      volume = 0.235f;
      break;
    case SoundFiles::DEFEAT:
      clip = pick(soundDefeat, "Sound/2D/defeat");
      volume = 0.5f;
      break;
    case SoundFiles::VICTORY: clip = pick(soundVictory, "Sound/2D/victory"); break;
    case SoundFiles::CANNON:
      clip = pick(soundCannon, "Sound/Cannons/cannon1");
      volume = 0.125f;
      break;
  }
  currentSound = clip;
  startOnPool(clip, volume, pitch);
}

// The slots are used in turn: with three sources the effects go to 0, 1, 2 and then 0 again. The
// index moves on even when a slot's source is gone, so such a slot loses one effect and does not
// block the next.
void AudioManager::startOnPool(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
  if (soundSources.empty()) return;
  if (engine::AudioSource* source = soundSources[static_cast<size_t>(soundSourceID)].get()) {
    source->stop();
    source->pitch = pitch;
    source->volume = volume;
    source->clip = clip;
    source->play();
  }
  soundSourceID = (soundSourceID + 1) % static_cast<int>(soundSources.size());
}

void AudioManager::playClip(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
  if (soundMuted() || !clip) return;
  startOnPool(clip, volume, pitch);
}

// ---------------------------------------------------------------- the bed and the ambience

void AudioManager::playBedAfter(float delaySeconds) {
  stopBed();
  if (!bedSource || musicMuted()) return;
  pendingBed = runtime().tweens().delayedCall(
      delaySeconds,
      [this] {
        pendingBed = 0;
        // Checked again because the setting or the source may have changed during the delay.
        if (musicMuted() || !bedSource) return;
        bedSource->clip = load(kBedClip);
        bedSource->loop = true;
        bedSource->volume = 0;
        bedSource->play();
        startRoutine(fadeBedIn());
      },
      lifeToken());
}

engine::Routine AudioManager::fadeBedIn() {
  float t = 0;
  // A stopped bed ends its own fade. Halfway, at t = 0.75 of 1.5 s, the volume is 0.35 * 0.5 =
  // 0.175.
  while (bedSource && bedSource->isPlaying() && t < kBedFadeSeconds) {
    t += runtime().time().deltaTime;
    bedSource->volume = kBedVolume * std::min(t / kBedFadeSeconds, 1.0f);
    co_await engine::NextFrame{};
  }
}

void AudioManager::stopBed() {
  if (pendingBed) runtime().tweens().cancel(pendingBed);
  pendingBed = 0;
  if (bedSource && bedSource->isPlaying()) bedSource->stop();
}

bool AudioManager::bedPlaying() const { return bedSource && bedSource->isPlaying(); }

// Also called by update while the loop is awaited. The flag is cleared first, so muted sound or a
// lost source ends the wait; a loop already playing is left alone.
void AudioManager::startAmbience() {
  waitingForAmbience = false;
  if (!ambienceSource || soundMuted()) return;
  if (ambienceSource->isPlaying()) return;
  ambienceSource->clip = load(kAmbienceClip);
  // On a page still fetching its content the loop starts once it has come.
  waitingForAmbience = !ambienceSource->clip && runtime().content().arriving();
  if (waitingForAmbience) return;
  ambienceSource->loop = true;
  ambienceSource->volume = kAmbienceVolume;
  ambienceSource->play();
}

void AudioManager::stopAmbience() {
  waitingForAmbience = false;
  if (ambienceSource && ambienceSource->isPlaying()) ambienceSource->stop();
}

// ---------------------------------------------------------------- the reminder

int AudioManager::notificationDelayHours(int hour) {
  // From 22:00 on the reminder falls in the next evening (22 + 21 gives 19:00), and from 8 to 21
  // at the same hour next day. Earlier hours give 10:00 next day: at 3 the delay is 31 hours.
  if (hour > 21) return 21;
  if (hour >= 8) return 24;
  return 34 - hour;
}

void AudioManager::sendNotification1() {
  const std::shared_ptr<PlayerData>& data = GameManager::playerData;
  if (!data || !data->settingsData.showNotifications || data->notificationShowed) return;
  const engine::LocalDateTime now = runtime().clock().now();
  if (data->startDay != now.dayOfYear()) return;
  engine::LocalNotification reminder;
  reminder.title = kNotificationTitle;
  reminder.text = kNotificationText;
  reminder.delaySeconds = notificationDelayHours(now.hour) * 3600.0;
  reminder.smallIcon = "message";
  reminder.color = {0, 0.6f, 1, 1};
  reminder.largeAppIcon = true;
  reminder.sound = true;
  engine::Notifications& notifications = runtime().platform().notifications();
  // Losing focus and then quitting both schedule the reminder; cancelling first leaves just one.
  notifications.cancelAll();
  notifications.schedule(reminder);
}

void AudioManager::onApplicationFocus(bool focused) {
  if (instance.get() != this) return;
  if (focused)
    runtime().platform().notifications().cancelAll();
  else
    sendNotification1();
}

void AudioManager::onApplicationQuit() {
  if (instance.get() == this) sendNotification1();
}
