#pragma once

#include <cstddef>
#include <string>

// Digits out of a text, and capitals.
class StringUtil {
 public:
  static inline bool isPausing = false;

  // The first run of decimal digits in `val` ("L_7b12" gives "7"); "" when there is none.
  static std::string parseIntFromString(const std::string& val);
  // Code points in the UTF-8 text `val`.
  static std::size_t characterCount(const std::string& val);
  // The UTF-8 text `val` in capitals: the letters of Basic Latin, the Latin-1 Supplement and Latin
  // Extended-A (é to É, ÿ to Ÿ, ł to Ł, ...), ß as "SS"; every other character and any byte that is
  // not UTF-8 is kept. With `maxCharacters` (0 = no limit), a text that "SS" would take past that
  // many characters keeps its ß instead, so that capitals never make a name longer than its field
  // takes.
  static std::string toUpper(const std::string& val, std::size_t maxCharacters = 0);
};
