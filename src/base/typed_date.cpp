#include "base/typed_date.h"

int expandTwoDigitYear(int twoDigits, int currentYear) {
  const int earliest = currentYear - 80;
  const int century = earliest - ((earliest % 100) + 100) % 100;
  const int year = century + twoDigits;
  return year < earliest ? year + 100 : year;
}

std::optional<QDate> parseTypedDate(const QString& text, const QDate& today) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  int values[3];
  for (int i = 0; i < 3; ++i) {
    const QString part = parts[i].trimmed().remove(QLatin1Char('_'));
    bool ok = false;
    values[i] = part.toInt(&ok);
    if (!ok || part.isEmpty() || values[i] < 0) return std::nullopt;
  }
  // A year of one or two digits is read around today's; otherwise it takes all four.
  const qsizetype yearDigits = parts[2].trimmed().remove(QLatin1Char('_')).size();
  if (yearDigits == 3 || yearDigits > 4) return std::nullopt;
  int year = values[2];
  if (yearDigits <= 2) year = expandTwoDigitYear(year, today.year());
  const QDate date(year, values[1], values[0]);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString formatTypedDate(const QDate& date) {
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isBlankDate(const QString& text) {
  for (QChar c : text)
    if (c != QLatin1Char('/') && c != QLatin1Char(' ') && c != QLatin1Char('_')) return false;
  return true;
}
