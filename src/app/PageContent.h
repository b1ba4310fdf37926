#pragma once

namespace engine {
class Runtime;
}

// The page's content in two parts (see src/app/web/PageContent.cpp): the page tells the runtime
// of the window's game when the second part has come. Nothing to do on the desktop.
class PageContent {
 public:
  // The runtime the page's news goes to, for the life of the window's game.
  static void attach(engine::Runtime& runtime);
};
