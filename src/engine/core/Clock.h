#pragma once

namespace engine {

// A local calendar date and time of day (Gregorian).
struct LocalDateTime {
  int year = 2000;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // 1..366
  int dayOfYear() const;
  // 0 = Sunday .. 6 = Saturday
  int dayOfWeek() const;
  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);
  // The same moment `days` days later (or earlier when negative).
  LocalDateTime addDays(int days) const;
};

// The device's local clock. Injected so tests can fix the date and the hour.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime now() const = 0;
};

// Reads the system's local time.
class SystemClock : public Clock {
 public:
  LocalDateTime now() const override;
};

// A clock that shows whatever it is set to.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalDateTime at = {}) : at_(at) {}
  LocalDateTime now() const override { return at_; }
  void set(LocalDateTime at) { at_ = at; }

 private:
  LocalDateTime at_;
};

}  // namespace engine
