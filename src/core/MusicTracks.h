#pragma once

// The music the audio manager can be asked for. Scoped (MENU is also a game state); an int underneath.
enum class MusicTracks : int {
  MUTED = 0,
  MENU = 1,
  STEALTH = 2,
  STEALTH_2 = 3,
  TRACK1 = 4,
};
