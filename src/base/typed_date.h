// Dates as the user types them: "dd/mm/yyyy" in a mask that may still hold blanks.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// A two-digit year is the year ending in those digits from 80 years before the current year to
// 19 years after it: in 2026, "46" is 1946 and "45" is 2045. One window for every field and
// command, so a date typed on 31/12 means the same year a minute later.
int expandTwoDigitYear(int twoDigits, int currentYear);

// Blanks around the parts are ignored, so "1 /2 /1990" is 01/02/1990; a year of one or two
// digits is expanded around the year of `today`. nullopt when the text is not a date.
std::optional<QDate> parseTypedDate(const QString& text, const QDate& today);

QString formatTypedDate(const QDate& date);

// True for an empty date field or one holding only the mask.
bool isBlankDate(const QString& text);
