// What every test shares: the scripted prompter installed by the test main.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <string>

#include "base/clock.h"
#include "base/prompter.h"

ScriptedPrompter& testPrompter();

// The machine's time when the test program started, held still for the whole run: a run that
// crosses midnight sees one day. Tests that care about the weekday or the hour pin a clock of
// their own; the rest follow the day the program runs on (CI also runs them at chosen instants
// under libfaketime).
const Clock& startClock();

// Instants where a rule about days goes wrong when it reads the hour or the weekday: a Sunday
// morning, a Saturday night, the last minute of a year, the first of the next and a 29 February.
// For tests run once per instant (INSTANTIATE_TEST_SUITE_P(..., testing::ValuesIn(awkwardInstants()),
// instantName)).
const QList<QDateTime>& awkwardInstants();
std::string instantName(const testing::TestParamInfo<QDateTime>& info);

// Boxes as the desktop program shows them: a message from a worker thread is shown by the
// program's thread while the worker waits for the answer. For tests of windows that work in
// the background.
class WindowPrompter : public ScriptedPrompter {
 public:
  bool boundToProgramThread() const override { return true; }
};
