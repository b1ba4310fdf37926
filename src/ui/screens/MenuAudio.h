#pragma once
#include "engine/core/Event.h"

// The sound requests of the menus and screens around the levels, in one place: the tap of a
// button, the menu music and silence when a level starts. Every request is announced through
// `requested` and passed to the audio manager when the game has one (a screen without it still
// works, silently).
class MenuAudio {
 public:
  enum class Request { TAP, PLAY_MENU_MUSIC, STOP_MUSIC };

  static inline engine::Event<Request> requested;

  // The tap of a menu button: the TAP sound at pitch 1, no combo.
  static void tap();
  // The MENU music track.
  static void playMenuMusic();
  static void stopMusic();
};
