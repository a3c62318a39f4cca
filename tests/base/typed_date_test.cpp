// Dates as typed: the parts, the blanks of the mask, and the one window in which a year of two
// digits is read, so a date means the same year on 31/12 as a minute later.
#include <gtest/gtest.h>

#include "base/typed_date.h"

namespace {

QDate d(int day, int month, int year) {
  return QDate(year, month, day);
}

TEST(TypedDate, TwoDigitYearsFallFromEightyYearsBackToNineteenAhead) {
  const struct {
    const char* typed;
    QDate today;
    QDate expected;  // invalid: not a date
  } cases[] = {
      {"04/01/27", d(31, 12, 2026), d(4, 1, 2027)},
      {"04/01/27", d(1, 1, 2027), d(4, 1, 2027)},
      {"05/01/27", d(31, 12, 2026), d(5, 1, 2027)},
      {"01/12/26", d(31, 12, 2026), d(1, 12, 2026)},
      {"15/06/45", d(13, 12, 2026), d(15, 6, 2045)},  // the last year ahead
      {"15/06/46", d(13, 12, 2026), d(15, 6, 1946)},  // the first year back
      {"15/06/46", d(1, 1, 2027), d(15, 6, 2046)},
      {"29/02/28", d(13, 12, 2026), d(29, 2, 2028)},
      {"29/02/27", d(13, 12, 2026), QDate()},
      {"1 /2 /90", d(13, 12, 2026), d(1, 2, 1990)},
      {"7/7/7", d(13, 12, 2026), d(7, 7, 2007)},
      {"01/01/00", d(13, 12, 2026), d(1, 1, 2000)},
      {"01/01/1927", d(31, 12, 2026), d(1, 1, 1927)},
      {"01/01/2099", d(31, 12, 2026), d(1, 1, 2099)},
      {"01/01/-26", d(13, 12, 2026), QDate()},
      {"01/01/-2026", d(13, 12, 2026), QDate()},
      {"01/01/99999", d(13, 12, 2026), QDate()},
      {"01/01/199", d(13, 12, 2026), QDate()},
      {"-1/01/2026", d(13, 12, 2026), QDate()},
      {"31/02/2026", d(13, 12, 2026), QDate()},
      {"  /  /    ", d(13, 12, 2026), QDate()},
      {"01/01", d(13, 12, 2026), QDate()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " on "
                                    << c.today.toString("dd/MM/yyyy").toStdString());
    const std::optional<QDate> read = parseTypedDate(QString::fromLatin1(c.typed), c.today);
    if (!c.expected.isValid()) {
      EXPECT_FALSE(read);
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, c.expected);
  }
}

TEST(TypedDate, TheWindowIsTheSameForEveryCentury) {
  for (int year : {1999, 2000, 2026, 2080, 2099, 2100}) {
    SCOPED_TRACE(year);
    for (int yy = 0; yy < 100; ++yy) {
      const int expanded = expandTwoDigitYear(yy, year);
      EXPECT_EQ(expanded % 100, yy);
      EXPECT_GE(expanded, year - 80);
      EXPECT_LE(expanded, year + 19);
    }
  }
}

}  // namespace
