#include "support/test_env.h"

#include <QLocale>

const Clock& startClock() {
  static const FixedClock clock(systemClock().now());
  return clock;
}

const QList<QDateTime>& awkwardInstants() {
  static const QList<QDateTime> instants{
      QDateTime(QDate(2026, 12, 13), QTime(10, 0)),      // Sunday
      QDateTime(QDate(2026, 12, 19), QTime(23, 59, 30)),  // Saturday night
      QDateTime(QDate(2026, 12, 31), QTime(23, 59)),      // Thursday, the year's last minute
      QDateTime(QDate(2027, 1, 1), QTime(0, 0, 30)),      // Friday, just into the new year
      QDateTime(QDate(2028, 2, 29), QTime(12, 0)),        // Tuesday of a leap year
  };
  return instants;
}

std::string instantName(const testing::TestParamInfo<QDateTime>& info) {
  return QLocale::c().toString(info.param, QStringLiteral("ddd_yyyyMMdd_HHmm")).toStdString();
}

ScriptedPrompter& testPrompter() {
  static ScriptedPrompter prompter;
  return prompter;
}
