// "Now" and "today" as the program knows them. Every rule, window and command asks the clock
// it was handed; only the machine's clock reads the system time, so a test or a demo can
// hold the day still and the answers never depend on when the code happens to run.
#pragma once

#include <QDate>
#include <QDateTime>

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time (the machine's time zone).
  virtual QDateTime now() const = 0;
  QDate today() const { return now().date(); }
};

// The machine's clock: the one place that reads the system time.
const Clock& systemClock();

// A clock that says what it was last told: tests pin it, and a job that must see one "today"
// from start to end (the demonstration gym) reads the machine's clock once into it.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(const QDateTime& at) : at_(at) {}
  FixedClock(const QDate& day, const QTime& time) : at_(day, time) {}
  QDateTime now() const override { return at_; }
  void set(const QDateTime& at) { at_ = at; }
  void set(const QDate& day, const QTime& time) { at_ = QDateTime(day, time); }

 private:
  QDateTime at_;
};
