#pragma once

namespace engine {
class Input;
}

// The screen's physical size from its pixels and reported dots per inch.
class DeviceUtil {
 public:
  // sqrt((width / dpi)^2 + (height / dpi)^2); a dpi of 0 gives infinity.
  static float DeviceDiagonalSizeInInches(float widthPixels, float heightPixels, float dpi);
  static float DeviceDiagonalSizeInInches(const engine::Input& screen);
  // The diagonal is strictly more than 7 inches.
  static bool isTablet(const engine::Input& screen);
};
