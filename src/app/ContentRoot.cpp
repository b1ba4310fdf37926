/*
 * Picks the content folder, counting an empty environment variable as unset.
 */
#include "app/ContentRoot.h"

#include <cstdlib>

std::string contentRoot() {
  if (const char* env = std::getenv("KESTRAVA_CONTENT"); env && *env) return env;
  return KESTRAVA_SOURCE_DIR "/content";
}
