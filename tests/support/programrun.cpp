// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"

#include <QProcess>
#include <QtGlobal>

namespace corvina::test {

ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                      const std::function<void()>& childSetup) {
    QProcess process;
    if (childSetup) {
        // The modifier is set only when given, since calling an empty std::function in the child
        // would throw.
        process.setChildProcessModifier(childSetup);
    }
    process.start(program, arguments);
    ProgramRun run;
    // A timeout, a failed start and a crash all return here with code -1 and out and err empty.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        qWarning("%s did not finish: %s", qPrintable(program), qPrintable(process.errorString()));
        return run;
    }
    run.code = process.exitCode();
    // Output is read only after the program ended, each stream separately and decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace corvina::test
