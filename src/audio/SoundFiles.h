#pragma once

// The sound effects the audio manager can be asked for. An int underneath; a value outside the
// list replays the last effect.
enum class SoundFiles : int {
  FINISHED = 0,
  TAP = 1,
  COIN = 2,
  DEFEAT = 3,
  VICTORY = 4,
  CANNON = 5,
};
