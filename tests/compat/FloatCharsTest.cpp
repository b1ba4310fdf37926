/*
 * Checks kestrava::compat::toChars and fromChars against std::to_chars and std::from_chars of the
 * library the test is built with. Two small wrappers turn a value into text through either side,
 * and expectSameText runs lists of special and seeded random values through both, in the shortest
 * form, three notations and a few precisions. Reading goes the other way: both sides parse one
 * text and must agree on the value, the end position and the error code.
 */
#include "compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The web build's conversions must give the bytes that g++'s library gives on the desktop: the
// save file's JSON dump and the log lines print floats through them.
namespace {

// A null format asks for the shortest form and a negative precision means none was given; together
// they select one of three overloads. A precision passed without a format has no effect. The
// helper ours keeps the same rules.
template <class F>
std::string desktop(F value, std::chars_format* format = nullptr, int precision = -1) {
  char buf[512];
  std::to_chars_result r = format == nullptr ? std::to_chars(buf, buf + sizeof buf, value)
                           : precision < 0   ? std::to_chars(buf, buf + sizeof buf, value, *format)
                                             : std::to_chars(buf, buf + sizeof buf, value, *format, precision);
  return std::string(buf, r.ptr);
}

template <class F>
std::string ours(F value, std::chars_format* format = nullptr, int precision = -1) {
  char buf[512];
  kestrava::compat::ToCharsResult r = format == nullptr ? kestrava::compat::toChars(buf, buf + sizeof buf, value)
                                      : precision < 0   ? kestrava::compat::toChars(buf, buf + sizeof buf, value, *format)
                                                        : kestrava::compat::toChars(buf, buf + sizeof buf, value, *format, precision);
  return std::string(buf, r.ptr);
}

// The loop over exponents starts at the smallest subnormal and ends at the largest power of two:
// for float, from 2^-149 to 2^127.
template <class F>
std::vector<F> awkwardValues() {
  using L = std::numeric_limits<F>;
  // 16777217 is 2^24 + 1, which a float cannot hold, so the float list gets 16777216 there;
  // 9007199254740993 is 2^53 + 1 and rounds in double the same way.
  std::vector<F> v = {0,       -F(0),      L::infinity(), -L::infinity(), L::quiet_NaN(), L::denorm_min(), L::min(),
                      L::max(), L::lowest(), L::epsilon(), F(1e-4),       F(0.001),       F(0.1),          F(1) / 3,
                      F(123456790.0), F(1.2345679e12), F(4294967296.0), F(1e10), F(1e22), F(1e23), F(2.5e-5),
                      F(16777217.0), F(9007199254740993.0), F(0.3), F(100), F(1234567.9)};
  // Powers of two, where the reading interval is lopsided.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) v.push_back(std::ldexp(F(1), e));
  return v;
}

template <class F, class Bits>
std::vector<F> randomValues(int count) {
  std::mt19937_64 rng(12345);
  std::vector<F> v;
  while (static_cast<int>(v.size()) < count) {
    // Random bits spread the values over the whole range of exponents, subnormals and infinities
    // included. A NaN is drawn again, so the loop still ends with count values.
    F f = std::bit_cast<F>(static_cast<Bits>(rng()));
    if (!std::isnan(f)) v.push_back(f);
  }
  // Short decimals too, the kind a level file holds.
  std::uniform_int_distribution<int> digits(0, 99999);
  for (int i = 0; i < count / 4; ++i) v.push_back(static_cast<F>(digits(rng)) / static_cast<F>(std::pow(10, i % 7)));
  return v;
}

template <class F>
void expectSameText(const std::vector<F>& values) {
  std::vector<std::chars_format> formats = {std::chars_format::fixed, std::chars_format::scientific,
                                            std::chars_format::general};
  int mismatches = 0;
  for (F value : values) {
    if (desktop(value) != ours(value)) {
      ADD_FAILURE() << "shortest " << desktop(value) << " vs " << ours(value);
      // The eleventh mismatch ends the run, so a broken conversion does not flood the output with
      // thousands of failures.
      if (++mismatches > 10) return;
    }
    for (auto format : formats) {
      // Fixed notation of huge doubles runs to hundreds of digits; the game never asks for it.
      if (format == std::chars_format::fixed && std::fabs(value) > 1e40) continue;
      if (desktop(value, &format) != ours(value, &format)) {
        ADD_FAILURE() << "format " << static_cast<int>(format) << ": " << desktop(value, &format) << " vs "
                      << ours(value, &format);
        if (++mismatches > 10) return;
      }
      for (int precision : {0, 3, 9}) {
        if (desktop(value, &format, precision) != ours(value, &format, precision)) {
          ADD_FAILURE() << "precision " << precision << ": " << desktop(value, &format, precision) << " vs "
                        << ours(value, &format, precision);
          if (++mismatches > 10) return;
        }
      }
    }
  }
}

TEST(FloatChars, PrintsAwkwardValuesAsTheDesktopLibrary) {
  expectSameText(awkwardValues<float>());
  expectSameText(awkwardValues<double>());
}

TEST(FloatChars, PrintsRandomValuesAsTheDesktopLibrary) {
  expectSameText(randomValues<float, std::uint32_t>(6000));
  expectSameText(randomValues<double, std::uint64_t>(3000));
}

TEST(FloatChars, ShortestFormRoundTrips) {
  for (float value : randomValues<float, std::uint32_t>(20000)) {
    char buf[64];
    auto end = kestrava::compat::toChars(buf, buf + sizeof buf, value).ptr;
    float back = 0;
    kestrava::compat::fromChars(buf, end, back);
    // Comparing bits tells -0 from 0, which == would not. NaN cannot turn up here, because
    // randomValues leaves it out.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << std::string(buf, end);
  }
}

TEST(FloatChars, TooSmallBufferIsRefused) {
  char buf[4];
  // The shortest text, 3.14159, needs seven characters. As with std::to_chars, the end of the
  // buffer is returned along with the error.
  auto r = kestrava::compat::toChars(buf, buf + sizeof buf, 3.14159f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

template <class F>
void expectSameReading(const std::string& text, std::chars_format format) {
  // std::from_chars leaves its output alone on failure. Starting both from -7, a value the texts
  // do not contain, shows whether ours wrote something where the library did not.
  F want = F(-7), got = F(-7);
  auto a = std::from_chars(text.data(), text.data() + text.size(), want, format);
  auto b = kestrava::compat::fromChars(text.data(), text.data() + text.size(), got, format);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
  else EXPECT_EQ(want, got) << '"' << text << '"';
  // Needed besides the comparison above, since -0 equals 0.
  EXPECT_EQ(std::signbit(want), std::signbit(got)) << '"' << text << '"';
}

TEST(FloatChars, ReadsAsTheDesktopLibrary) {
  // Some texts part float from double: 1e39 overflows and 1e-50 underflows in float alone, while
  // 1e400 and 1e-400 are out of range for both. 7.0e-46 lies just under half the smallest float,
  // 1.4e-45.
  const std::vector<std::string> texts = {
      "0",       "-0",     "1.5",      "  1",     "+1",       ".5",        "5.",       "-.5",     ".",
      "1e5",     "1E-5",   "1e",       "1e+",     "2.5e+3x",  "inf",       "-Infinity", "INFx",   "nan",
      "nan(12)", "nan(",   "0x1p3",    "1e39",    "1e-50",    "1e400",     "1e-400",   "3.4028235e38",
      "abc",     "",       "-",        "0.1",     "123456789012345678901234567890", "1.17549435e-38",
      "7.0e-46", "1.4e-45"};
  for (const auto& text : texts) {
    for (auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      expectSameReading<float>(text, format);
      expectSameReading<double>(text, format);
    }
  }
}

}  // namespace
