// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvina::test {

// What a program started by a test did. `code` stays -1 when it did not
// finish normally (it crashed, hung or could not be started).
struct ProgramRun {
    int code = -1;
    QString out; // standard output, UTF-8
    QString err; // standard error, UTF-8
};

// Starts `program` as a user would and waits up to `timeoutMs` for its end.
// `childSetup` runs in the child between fork and exec (limits, user change);
// it must only call async-signal-safe functions.
ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeoutMs = 60000,
                      const std::function<void()>& childSetup = {});

} // namespace corvina::test
