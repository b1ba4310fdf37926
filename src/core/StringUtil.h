#pragma once

#include <string>

// Digits out of a text, and capitals.
class StringUtil {
 public:
  static inline bool isPausing = false;

  // The first run of decimal digits in `val` ("L_7b12" gives "7"); "" when there is none.
  static std::string parseIntFromString(const std::string& val);
  // `val` with the ASCII letters a to z in capitals; every other byte (UTF-8 included) is kept.
  static std::string toUpper(std::string val);
};
