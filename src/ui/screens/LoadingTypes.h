#pragma once

// What a loading cover is shown for; picks its caption.
enum class LoadingTypes : int {
  DEFAULT = 0,
  ADVERT = 1,
  LEVEL = 2,
  TUTORIAL = 3,
};
