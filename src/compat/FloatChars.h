#pragma once
// Floating-point text conversions with the results of C++17's std::to_chars and std::from_chars
// as g++'s library gives them, for C++ libraries that have only the integer overloads. Built on
// snprintf and strtod (correctly rounded in the C libraries concerned):
//   - shortest form: the fewest significant digits that read back to the same value (the one
//     nearest the value when several have that many), printed fixed or scientific, whichever is
//     shorter (fixed on a tie); a fixed integer beyond the shortest digits prints its exact value;
//   - a format without precision: the shortest digits in that format (general: in the style %g
//     picks at its default precision);
//   - a format with precision: as printf's %f, %e or %g.
// Hex formats are not provided (they answer errc::invalid_argument).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace kestrava::compat {

struct ToCharsResult {
  char* ptr;
  std::errc ec;
};
struct FromCharsResult {
  const char* ptr;
  std::errc ec;
};

namespace detail {

inline float readBack(const char* text, float) { return std::strtof(text, nullptr); }
inline double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// Significant digits (no trailing zeros) and the decimal exponent of the first: value = d.ddd x 10^exp.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

inline Decimal parseScientific(const char* text) {
  Decimal d;
  for (const char* p = text; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exponent = std::atoi(std::strchr(text, 'e') + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

inline std::string scientificText(const Decimal& d) {
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// `d` in fixed notation; `exactInteger` is the value printed by %.0f, used when every shortest
// digit lies left of the point.
inline std::string fixedText(const Decimal& d, const std::string& exactInteger) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= n - 1) return exactInteger;
  if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
  return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

// Adds `delta` (+1 or -1) to the last digit of a scientific text's digits, carrying as needed.
inline bool stepLastDigit(Decimal& d, int delta) {
  int i = static_cast<int>(d.digits.size()) - 1;
  while (i >= 0) {
    int v = d.digits[i] - '0' + delta;
    if (v >= 0 && v <= 9) {
      d.digits[i] = static_cast<char>('0' + v);
      break;
    }
    d.digits[i] = delta > 0 ? '0' : '9';
    --i;
  }
  if (i < 0) return false;  // carried out of the first digit: not a p-digit neighbour
  if (d.digits[0] == '0') return false;
  return true;
}

template <class F>
Decimal shortest(F value) {
  constexpr int maxDigits = std::numeric_limits<F>::max_digits10;
  char buf[64];
  for (int p = 1; p <= maxDigits; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(value));
    if (readBack(buf, value) == value) return parseScientific(buf);
    // Near a power of two the reading interval is lopsided: a neighbour of the nearest p-digit
    // decimal may read back where the nearest does not.
    Decimal nearest;
    nearest.exponent = std::atoi(std::strchr(buf, 'e') + 1);
    for (const char* c = buf; *c && *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') nearest.digits += *c;
    for (int delta : {1, -1}) {
      Decimal other = nearest;
      if (!stepLastDigit(other, delta)) continue;
      std::string text = other.digits.substr(0, 1) + "." + other.digits.substr(1) + "e" + std::to_string(other.exponent);
      if (readBack(text.c_str(), value) == value) {
        while (other.digits.size() > 1 && other.digits.back() == '0') other.digits.pop_back();
        return other;
      }
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", maxDigits - 1, static_cast<double>(value));
  return parseScientific(buf);
}

inline ToCharsResult put(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class F>
bool special(F value, std::string& out) {
  const char* sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) out = std::string(sign) + "nan";
  else if (std::isinf(value)) out = std::string(sign) + "inf";
  else if (value == 0) out = std::string(sign) + "0";
  else return false;
  return true;
}

template <class F>
std::string shortestText(F value, std::chars_format format) {
  std::string out;
  if (special(value, out)) {
    if (value == 0 && format == std::chars_format::scientific) out += "e+00";
    return out;
  }
  const bool negative = value < 0;
  const F magnitude = negative ? -value : value;
  Decimal d = shortest(magnitude);
  char exact[512];
  std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(magnitude));
  std::string sci = scientificText(d);
  std::string fix = fixedText(d, exact);
  if (format == std::chars_format::scientific) out = sci;
  else if (format == std::chars_format::fixed) out = fix;
  else if (format == std::chars_format::general) {
    // The style %g picks at its default precision (scientific below 1e-4 or from 1e6 on), with
    // the shortest digits.
    out = (d.exponent < -4 || d.exponent >= 6) ? sci : fix;
  } else {
    out = fix.size() <= sci.size() ? fix : sci;
  }
  return negative ? "-" + out : out;
}

}  // namespace detail

// Shortest round-trip form, fixed or scientific (std::to_chars(first, last, value)).
template <class F>
ToCharsResult toChars(char* first, char* last, F value) {
  return detail::put(first, last, detail::shortestText(value, std::chars_format{}));
}

// Shortest round-trip digits in the given format.
template <class F>
ToCharsResult toChars(char* first, char* last, F value, std::chars_format format) {
  if (format == std::chars_format::hex) return {last, std::errc::invalid_argument};
  return detail::put(first, last, detail::shortestText(value, format));
}

// The given precision, as printf's %f (fixed), %e (scientific) or %g (general).
template <class F>
ToCharsResult toChars(char* first, char* last, F value, std::chars_format format, int precision) {
  if (format == std::chars_format::hex) return {last, std::errc::invalid_argument};
  if (precision < 0) precision = 6;
  std::string out;
  if (std::isnan(value) || std::isinf(value)) {
    detail::special(value, out);
    return detail::put(first, last, out);
  }
  const char* pattern = format == std::chars_format::fixed ? "%.*f" : format == std::chars_format::scientific ? "%.*e" : "%.*g";
  int n = std::snprintf(nullptr, 0, pattern, precision, static_cast<double>(value));
  out.resize(static_cast<std::size_t>(n) + 1);
  std::snprintf(out.data(), out.size(), pattern, precision, static_cast<double>(value));
  out.pop_back();
  return detail::put(first, last, out);
}

// Reads a number as std::from_chars does: an optional '-', then digits with an optional point and
// (unless the format is fixed) an exponent, or "inf", "infinity", "nan", "nan(...)"; no leading
// blanks or '+'. Out of range gives errc::result_out_of_range and leaves `value` alone.
template <class F>
FromCharsResult fromChars(const char* first, const char* last, F& value,
                          std::chars_format format = std::chars_format::general) {
  if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto startsWith = [&](const char* at, const char* word) {
    for (std::size_t i = 0; word[i]; ++i)
      if (at + i >= last || lower(at[i]) != word[i]) return false;
    return true;
  };
  const char* end = p;
  if (startsWith(p, "inf")) {
    end = p + (startsWith(p, "infinity") ? 8 : 3);
  } else if (startsWith(p, "nan")) {
    end = p + 3;
    if (end < last && *end == '(') {
      const char* q = end + 1;
      while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q < last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    int digits = 0;
    while (q < last && *q >= '0' && *q <= '9') ++q, ++digits;
    if (q < last && *q == '.') {
      ++q;
      while (q < last && *q >= '0' && *q <= '9') ++q, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    end = q;
    if (format != std::chars_format::fixed && q < last && (*q == 'e' || *q == 'E')) {
      const char* e = q + 1;
      if (e < last && (*e == '+' || *e == '-')) ++e;
      const char* expDigits = e;
      while (e < last && *e >= '0' && *e <= '9') ++e;
      if (e > expDigits) end = e;
      else if (format == std::chars_format::scientific) return {first, std::errc::invalid_argument};
    } else if (format == std::chars_format::scientific) {
      return {first, std::errc::invalid_argument};
    }
  }
  std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  F parsed;
  if constexpr (sizeof(F) == sizeof(float)) parsed = std::strtof(text.c_str(), &stop);
  else parsed = std::strtod(text.c_str(), &stop);
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace kestrava::compat
