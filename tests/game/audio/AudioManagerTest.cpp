/*
 * Checks the audio manager frame by frame on a real runtime: which instance survives, how music
 * changes and fades, how effects share a pool of sources, and when a reminder is scheduled. The
 * tests call the manager, advance the fixture's frames and then read the clip, volume and play
 * count of its sources, or the requests kept by the recording notification service. Mute settings
 * and the start day live in the static game manager, so tests that depend on them must initialise
 * it first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/audio/AudioFixture.h"
#include "core/LevelData.h"
#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioSource;

// Shortens a clip's name to its path below the content folder, so expectations do not depend on
// where the sources lie. The 9 is the length of "/content/": "/x/content/Music/Track1.ogg" becomes
// "Music/Track1.ogg". A name without that part comes back whole, and a null clip gives "none".
std::string clipName(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return "none";
  std::string name = clip->name();
  const size_t content = name.find("/content/");
  return content == std::string::npos ? name : name.substr(content + 9);
}

class AudioManagerTest : public AudioFixture {
 protected:
  AudioSource& music(AudioManager& m) { return *m.musicSource; }
};

TEST_F(AudioManagerTest, TheFirstInstanceLivesThroughSceneLoadsAndLaterOnesRemoveThemselves) {
  AudioManager& first = instantiate();
  // Held through a Ref because this object is destroyed during the tick; the Ref then tests false,
  // where a plain reference would dangle.
  engine::Ref<AudioManager> second = &instantiate();
  tick();
  EXPECT_EQ(AudioManager::instance.get(), &first);
  EXPECT_FALSE(second);
  // Level 2 carries the template too; its copy goes, the first stays.
  rt.loadScene("Scenes/Levels/L_2");
  tick(2);
  EXPECT_EQ(rt.activeScenePath(), "Scenes/Levels/L_2");
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_EQ(AudioManager::instance.get(), &first);
  EXPECT_EQ(rt.findAll<AudioManager>().size(), 1u);
  EXPECT_TRUE(first.musicSource->loop);
  for (auto& source : first.soundSources) EXPECT_FALSE(source->loop);
  EXPECT_EQ(first.soundSources.size(), 6u);
}

TEST_F(AudioManagerTest, MenuMusicStartsOnCreationOnlyOutsideALevel) {
  struct Case {
    bool inited;
    bool levelSet;
    MusicTracks expected;
  };
  for (Case c : {Case{false, false, MusicTracks::MUTED}, Case{true, false, MusicTracks::MENU},
                 Case{true, true, MusicTracks::MUTED}}) {
    // The game manager's state is static and outlives the objects, so each case has to clear what
    // the one before it set.
    GameManager::shutdown();
    if (c.inited) GameManager::init(rt);
    if (c.levelSet) GameManager::setupLevel("A1", -1);
    AudioManager& m = instantiate();
    EXPECT_EQ(m.currentTrackID, c.expected) << c.inited << c.levelSet;
    EXPECT_EQ(music(m).isPlaying(), c.expected == MusicTracks::MENU);
    if (c.expected == MusicTracks::MENU) {
      EXPECT_EQ(clipName(music(m).clip), "Music/TrackMenu.ogg");
    }
    // Without this the next case's manager would find a living first instance and remove itself.
    rt.destroy(&m.gameObject());
    tick();
  }
}

TEST_F(AudioManagerTest, EveryRequestPlaysItsClip) {
  struct Case {
    MusicTracks request;
    const char* clip;
  };
  // The value 17 names no track and falls back to track 1.
  for (Case c : {Case{MusicTracks::MENU, "Music/TrackMenu.ogg"}, Case{MusicTracks::STEALTH, "Music/Track2.ogg"},
                 Case{MusicTracks::STEALTH_2, "Music/Track3.ogg"}, Case{MusicTracks::TRACK1, "Music/Track1.ogg"},
                 Case{static_cast<MusicTracks>(17), "Music/Track1.ogg"}}) {
    AudioManager& m = instantiate();
    m.playTrack(c.request);
    EXPECT_EQ(clipName(music(m).clip), c.clip);
    EXPECT_TRUE(music(m).isPlaying());
    rt.destroy(&m.gameObject());
    tick();
  }
  // MUTED as a request, after another track, names track 1.
  AudioManager& m = instantiate();
  // A fresh manager already has MUTED as its current track, so the MUTED request would be ignored
  // as a repeat if no other track came first.
  m.playTrack(MusicTracks::MENU);
  m.playTrack(MusicTracks::MUTED);
  // Reads the manager's current track, because the source keeps the menu clip until the fade-out
  // is over.
  EXPECT_EQ(clipName(m.currentTrack), "Music/Track1.ogg");
}

TEST_F(AudioManagerTest, TheSameTrackTwiceDoesNothingEvenAfterAMutedRequest) {
  AudioManager& m = instantiate();
  GameManager::init(rt);
  GameManager::playerData->settingsData.musicMuted = true;
  // A muted request still records the track as current, which is why repeating it after unmuting
  // stays silent.
  m.playTrack(MusicTracks::TRACK1);
  EXPECT_EQ(m.currentTrackID, MusicTracks::TRACK1);
  EXPECT_FALSE(music(m).isPlaying());
  GameManager::playerData->settingsData.musicMuted = false;
  m.playTrack(MusicTracks::TRACK1);
  EXPECT_FALSE(music(m).isPlaying()) << "the track is already the current one";
  // A different track starts at once: no track was ever heard, so there is nothing to fade out.
  m.playTrack(MusicTracks::MENU);
  EXPECT_TRUE(music(m).isPlaying());
  EXPECT_EQ(clipName(music(m).clip), "Music/TrackMenu.ogg");
  // A restart of the same clip would show only in the play count. The two seconds that follow
  // outlast a one-second fade-out and the start after it.
  const int plays = music(m).playCount();
  runFor(0.5f);
  m.playTrack(MusicTracks::MENU);
  runFor(1.5f);
  EXPECT_EQ(music(m).playCount(), plays);
}

TEST_F(AudioManagerTest, StopMusicStopsAtOnceAndMutedAfterItDoesNothing) {
  AudioManager& m = instantiate();
  m.playTrack(MusicTracks::TRACK1);
  runFor(0.5f);
  m.stopMusic();
  EXPECT_FALSE(music(m).isPlaying());
  EXPECT_EQ(m.currentTrackID, MusicTracks::MUTED);
  // stopMusic has left MUTED as the current track, so this request counts as a repeat and does not
  // bring up track 1.
  m.playTrack(MusicTracks::MUTED);
  runFor(1.5f);
  EXPECT_FALSE(music(m).isPlaying());
  // The next track starts at once with a fade-in, no fade-out first.
  m.playTrack(MusicTracks::TRACK1);
  EXPECT_TRUE(music(m).isPlaying());
  // One frame of a one-second fade adds 1/60, about 0.017, so the volume is still below 0.02 at
  // the start.
  EXPECT_LT(music(m).volume, 0.02f);
}

TEST_F(AudioManagerTest, StopMusicDuringATrackChangeKeepsTheNewTrackFromStarting) {
  AudioManager& m = instantiate();
  m.playTrack(MusicTracks::TRACK1);
  runFor(1.5f);
  m.playTrack(MusicTracks::MENU);
  runFor(0.3f);
  // Comes 0.3 seconds into the fade-out of the first change, so two changes have been asked for
  // when the music stops at 0.6 seconds.
  m.playTrack(MusicTracks::STEALTH);
  runFor(0.3f);
  m.stopMusic();
  // Longer than the one-second delay, so a start left pending by either change would show up.
  runFor(1.5f);
  EXPECT_FALSE(music(m).isPlaying());
  EXPECT_EQ(clipName(music(m).clip), "Music/Track1.ogg");
  EXPECT_EQ(m.currentTrackID, MusicTracks::MUTED);
}

TEST_F(AudioManagerTest, ATrackChangeFadesOutForASecondThenFadesTheNewTrackIn) {
  AudioManager& m = instantiate();
  m.playTrack(MusicTracks::TRACK1);
  runFor(1.5f);
  EXPECT_EQ(music(m).volume, 1.0f);
  m.playTrack(MusicTracks::MENU);
  struct Sample {
    float at;
    float volume;
    const char* clip;
  };
  // Volume and clip after `at` seconds; the fades move one frame's time per frame.
  const Sample samples[] = {{0.25f, 0.75f, "Music/Track1.ogg"}, {0.5f, 0.5f, "Music/Track1.ogg"},
                            {0.9f, 0.1f, "Music/Track1.ogg"},   {1.25f, 0.25f, "Music/TrackMenu.ogg"},
                            {1.5f, 0.5f, "Music/TrackMenu.ogg"}, {2.2f, 1.0f, "Music/TrackMenu.ogg"}};
  float elapsed = 0;
  // The times count from the request, so each step runs only the difference to the sample before.
  // At 0.25 the old track has lost a quarter of its volume; at 1.25 the new one is a quarter of a
  // second into its fade-in.
  for (const Sample& s : samples) {
    runFor(s.at - elapsed);
    elapsed = s.at;
    // The tolerance is a little over two frames of fading, 2/60 or about 0.033.
    EXPECT_NEAR(music(m).volume, s.volume, 0.04f) << "at " << s.at;
    EXPECT_EQ(clipName(music(m).clip), s.clip) << "at " << s.at;
    EXPECT_TRUE(music(m).isPlaying());
  }
}

TEST_F(AudioManagerTest, FadesAndTheDelayedFadeInStandStillWhileTimeIsFrozen) {
  AudioManager& m = instantiate();
  m.playTrack(MusicTracks::TRACK1);
  runFor(0.5f);
  const float halfway = music(m).volume;
  EXPECT_NEAR(halfway, 0.5f, 0.04f);
  rt.time().timeScale = 0;
  // runFor measures unscaled time, so it still ends while the time scale is zero.
  runFor(3);
  EXPECT_EQ(music(m).volume, halfway);
  m.playTrack(MusicTracks::MENU);
  runFor(3);
  EXPECT_EQ(clipName(music(m).clip), "Music/Track1.ogg") << "the delayed fade-in waits for time to run";
  rt.time().timeScale = 1;
  runFor(1.1f);
  EXPECT_EQ(clipName(music(m).clip), "Music/TrackMenu.ogg");
}

TEST_F(AudioManagerTest, EffectsPlayWithTheirVolumesAndTapAlwaysAtPitchPointFour) {
  struct Case {
    SoundFiles id;
    float pitchAsked;
    const char* clip;
    float volume;
    float pitch;
  };
  AudioManager& m = instantiate();
  const Case cases[] = {{SoundFiles::FINISHED, 1, "Sound/2D/level_cleared.ogg", 1.0f, 1},
                        {SoundFiles::TAP, 1, "Sound/2D/tap.ogg", 0.75f, 0.4f},
                        {SoundFiles::COIN, 1.5f, "Sound/2D/coin.ogg", 0.235f, 1.5f},
                        {SoundFiles::DEFEAT, 1, "Sound/2D/defeat.ogg", 0.5f, 1},
                        {SoundFiles::VICTORY, 1, "Sound/2D/victory.ogg", 1.0f, 1},
                        {SoundFiles::CANNON, 1, "Sound/Cannons/cannon1.ogg", 0.125f, 1},
                        // Outside the table: the last effect again, at full volume.
                        {static_cast<SoundFiles>(42), 0.8f, "Sound/Cannons/cannon1.ogg", 1.0f, 0.8f}};
  for (const Case& c : cases) {
    // Must be read before the call, since playSound moves on to the next slot.
    const int slot = m.nextSoundSource();
    m.playSound(c.id, c.pitchAsked, -1);
    AudioSource& s = *m.soundSources[static_cast<size_t>(slot)];
    EXPECT_EQ(clipName(s.clip), c.clip) << static_cast<int>(c.id);
    EXPECT_FLOAT_EQ(s.volume, c.volume) << static_cast<int>(c.id);
    EXPECT_FLOAT_EQ(s.pitch, c.pitch) << static_cast<int>(c.id);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(clipName(m.currentSound), c.clip);
  }
}

TEST_F(AudioManagerTest, AFourthRapidEffectInAPoolOfThreeCutsOffTheFirst) {
  // Three sources make the fourth effect wrap round to the first slot while that one is still
  // playing.
  AudioManager& m = build(3);
  m.playSound(SoundFiles::VICTORY, 1, -1);
  m.playSound(SoundFiles::DEFEAT, 1, -1);
  m.playSound(SoundFiles::FINISHED, 1, -1);
  tick();
  for (auto& s : m.soundSources) EXPECT_TRUE(s->isPlaying());
  m.playSound(SoundFiles::COIN, 1, -1);
  EXPECT_EQ(clipName(m.soundSources[0]->clip), "Sound/2D/coin.ogg");
  // Two plays on this source: the victory sound, then the coin that replaced it.
  EXPECT_EQ(m.soundSources[0]->playCount(), 2);
  EXPECT_EQ(clipName(m.soundSources[1]->clip), "Sound/2D/defeat.ogg");
  EXPECT_EQ(clipName(m.soundSources[2]->clip), "Sound/2D/level_cleared.ogg");
  // After four effects in three slots the next is 4 mod 3 = 1.
  EXPECT_EQ(m.nextSoundSource(), 1);
}

TEST_F(AudioManagerTest, WithSoundMutedAnEffectChangesNothing) {
  GameManager::init(rt);
  AudioManager& m = instantiate();
  m.playSound(SoundFiles::CANNON, 1, -1);
  GameManager::playerData->settingsData.soundMuted = true;
  m.playSound(SoundFiles::VICTORY, 1, -1);
  m.playSound(SoundFiles::TAP, 1, -1);
  // The cannon took slot 0; the two muted requests must not use up a slot.
  EXPECT_EQ(m.nextSoundSource(), 1);
  EXPECT_EQ(clipName(m.currentSound), "Sound/Cannons/cannon1.ogg");
  for (size_t i = 1; i < m.soundSources.size(); ++i) EXPECT_EQ(m.soundSources[i]->playCount(), 0);
  // Read at the moment of use: unmuted, the next effect plays in the next slot.
  GameManager::playerData->settingsData.soundMuted = false;
  m.playSound(SoundFiles::TAP, 1, -1);
  EXPECT_EQ(m.soundSources[1]->playCount(), 1);
}

TEST_F(AudioManagerTest, TheReminderIsScheduledOnLeavingTheAppOnTheFirstDay) {
  struct Case {
    int hour, minute, dayOffset;
    bool notificationsOn;
    std::optional<int> hours;  // nothing when no reminder is scheduled
  };
  // In these cases an hour from 8 to 21 gives 24 hours, and 22 or later gives 21, so 23:10 leads
  // to 20:10 the next day. Before 8 the delay is 34 minus the hour: 3:40 gives 31 and leads to
  // 10:40 the next day.
  const Case cases[] = {{23, 10, 0, true, 21}, {3, 40, 0, true, 31}, {14, 0, 0, true, 24},
                        {22, 0, 0, true, 21},  {21, 59, 0, true, 24}, {8, 0, 0, true, 24},
                        {7, 59, 0, true, 27},  {0, 5, 0, true, 34},   {14, 0, 1, true, std::nullopt},
                        {14, 0, 0, false, std::nullopt}};
  for (const Case& c : cases) {
    GameManager::shutdown();
    // The cases share one data folder, so a save left by the case before would carry its start day
    // into this one.
    std::filesystem::remove(dir.file("player.dat"));
    setClock(c.hour, c.minute);
    GameManager::init(rt);  // the first start: today is the start day
    GameManager::playerData->settingsData.showNotifications = c.notificationsOn;
    // Moved only after init has fixed the start day, so an offset of 1 puts the app on its second
    // day.
    setClock(c.hour, c.minute, c.dayOffset);
    AudioManager& m = instantiate();
    tick();  // focus reaches components that have started
    // Cleared after the tick, so that only requests made by the focus change are counted.
    notifications->scheduled.clear();
    notifications->cancels = 0;
    rt.deliverFocus(false);
    const std::string label = std::to_string(c.hour) + ":" + std::to_string(c.minute) + " +" +
                              std::to_string(c.dayOffset) + (c.notificationsOn ? "" : " off");
    if (!c.hours) {
      EXPECT_TRUE(notifications->scheduled.empty()) << label;
      EXPECT_EQ(notifications->cancels, 0) << label << ": pending reminders stay as they are";
    } else {
      ASSERT_EQ(notifications->scheduled.size(), 1u) << label;
      EXPECT_EQ(notifications->cancels, 1) << label;
      EXPECT_DOUBLE_EQ(notifications->scheduled[0].delaySeconds, *c.hours * 3600.0) << label;
    }
    rt.destroy(&m.gameObject());
    tick();
  }
}

TEST_F(AudioManagerTest, TheReminderSaysItsTextAndIsCancelledOnReturnAndScheduledOnQuit) {
  GameManager::init(rt);
  instantiate();
  tick();
  rt.deliverFocus(false);
  ASSERT_EQ(notifications->scheduled.size(), 1u);
  // Refers into the recorder's vector, so it must not be used after the quit below, which adds an
  // entry and may move the storage.
  const engine::LocalNotification& n = notifications->scheduled[0];
  EXPECT_EQ(n.title, "Kestrava");
  EXPECT_EQ(n.text, "Beat more levels today?");
  EXPECT_EQ(n.smallIcon, "message");
  EXPECT_EQ(n.color, (engine::Color{0, 0.6f, 1, 1}));
  EXPECT_TRUE(n.sound);
  EXPECT_TRUE(n.largeAppIcon);
  rt.deliverFocus(true);
  // One cancel came with the scheduling on leaving, the second with the return.
  EXPECT_EQ(notifications->cancels, 2);
  rt.deliverQuit();
  // The recorder only counts cancels and keeps its entries, so the total is the one from leaving
  // plus the one from quitting.
  EXPECT_EQ(notifications->scheduled.size(), 2u);
  // A save loaded on a later day has the reminder marked as shown: nothing more is scheduled.
  GameManager::playerData->notificationShowed = true;
  rt.deliverFocus(false);
  EXPECT_EQ(notifications->scheduled.size(), 2u);
}

}  // namespace
