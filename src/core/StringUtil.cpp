/*
 * Both helpers compare bytes against ASCII ranges, so the locale has no influence.
 */
#include "core/StringUtil.h"

std::string StringUtil::parseIntFromString(const std::string& val) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = 0;
  while (start < val.size() && !isDigit(val[start])) ++start;
  // With no digit found, start equals val.size(), which substr accepts.
  std::size_t end = start;
  while (end < val.size() && isDigit(val[end])) ++end;
  return val.substr(start, end - start);
}

std::string StringUtil::toUpper(std::string val) {
  for (char& c : val)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return val;
}
