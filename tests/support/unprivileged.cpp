// SPDX-License-Identifier: GPL-3.0-or-later
#include "unprivileged.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <cstdio>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvina::test {
namespace {

// Used as both the user id and the group id of the unprivileged user.
constexpr uid_t kNobody = 65534;
// The child uses this exit code only to report that it cannot reach the folder, so the parent can
// tell it apart from a failed check (1).
constexpr int kUnreachable = 77;

bool giveToNobody(const QString& path) {
    return ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

} // namespace

bool becomeUnprivileged() {
    // Groups are dropped first, while still root: after setuid the process could no longer change
    // them or its group.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        return false;
    }
    // Changing the user makes a process undumpable, which keeps the leak
    // checker of a sanitizer build from inspecting it.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

void runUnprivileged(const QString& folder, const std::function<void()>& check) {
    // An ordinary user is already bound by permissions, so no child is needed.
    if (::geteuid() != 0) {
        check();
        return;
    }
    // The folder and every entry below it, hidden ones included, change owner before the fork. A
    // failing QVERIFY returns early without forking.
    QVERIFY(giveToNobody(folder));
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QVERIFY(giveToNobody(it.next()));
    }
    // Flushed so that the child, which inherits the buffers, does not write pending output a
    // second time.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        int code = 1;
        if (!becomeUnprivileged()) {
            std::fprintf(stderr, "runUnprivileged: cannot become the unprivileged user\n");
        } else if (::access(QFile::encodeName(folder).constData(), R_OK | W_OK | X_OK) != 0) {
            code = kUnreachable;
        } else {
            // Failures recorded by check exist only in the child, so the result travels back as
            // the exit code.
            check();
            code = QTest::currentTestFailed() ? 1 : 0;
        }
        // After flushing, _exit ends the child without running the exit handlers or destructors it
        // inherited from the parent.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(code);
    }
    int status = 0;
    // A child killed by a signal fails the test; kUnreachable becomes a skip, and any other
    // non-zero code a failure.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the unprivileged check ended by a signal");
    if (WEXITSTATUS(status) == kUnreachable) {
        QSKIP("the unprivileged user cannot reach the temporary folder");
    }
    QVERIFY2(WEXITSTATUS(status) == 0, "a check run as the unprivileged user failed (see above)");
}

} // namespace corvina::test
