// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the widget tests: the window evaluates the award off its thread, so a
// test that reads the summary, the counts or the result files waits for it.

#include "awardwarteschlange.h"
#include "thaupt2win.h"

#include <QTest>

namespace corvina::test {

// Every award evaluation asked for so far has ended and its result is shown.
[[nodiscard]] inline bool ausgewertet(const Thaupt2win& content) {
    return QTest::qWaitFor([&content] { return !content.awardWarteschlange().beschaeftigt(); }, 20000);
}

} // namespace corvina::test
