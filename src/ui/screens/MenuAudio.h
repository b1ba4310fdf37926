#pragma once
#include "engine/core/Event.h"

// The sound requests of the menus and screens around the levels, in one place: the tap of a
// button, the menu music and silence when a level starts. Every request is announced through
// `requested`; the audio manager, where the game has one, answers them (and is skipped when there
// is none, so a screen without sound still works).
class MenuAudio {
 public:
  enum class Request { TAP, PLAY_MENU_MUSIC, STOP_MUSIC };

  static inline engine::Event<Request> requested;

  // The tap of a menu button: the TAP sound at pitch 1, no combo.
  static void tap() { requested.invoke(Request::TAP); }
  // The MENU music track.
  static void playMenuMusic() { requested.invoke(Request::PLAY_MENU_MUSIC); }
  static void stopMusic() { requested.invoke(Request::STOP_MUSIC); }
};
