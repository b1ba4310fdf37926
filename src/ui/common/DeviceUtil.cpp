/*
 * Converts pixel dimensions and dpi to a diagonal in inches, which isTablet() compares with its
 * limit.
 */
#include "ui/common/DeviceUtil.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"

float DeviceUtil::DeviceDiagonalSizeInInches(float width, float height, float dpi) {
  // Infinity exceeds the limit in isTablet(), so a screen reporting 0 dpi counts as a tablet.
  if (dpi == 0) return std::numeric_limits<float>::infinity();
  // 1200 by 1600 pixels at 200 dpi is 6 by 8 inches, a diagonal of 10.
  return std::sqrt((width / dpi) * (width / dpi) + (height / dpi) * (height / dpi));
}

float DeviceUtil::DeviceDiagonalSizeInInches(const engine::Input& screen) {
  return DeviceDiagonalSizeInInches(static_cast<float>(screen.screenWidth()), static_cast<float>(screen.screenHeight()),
                                    screen.dpi());
}

bool DeviceUtil::isTablet(const engine::Input& screen) { return DeviceDiagonalSizeInInches(screen) > 7.0f; }
