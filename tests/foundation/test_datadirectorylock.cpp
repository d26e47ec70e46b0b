// SPDX-License-Identifier: GPL-3.0-or-later
#include "datadirectorylock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

using namespace corvina;
using namespace std::chrono_literals;

// The lock every change of the data directory runs under.
class TestDataDirectoryLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reentrantInOneThreadExclusiveAgainstOthers();
    void otherProcessHoldsLock();
    void lockOfDeadProcessIsTakenOver();
    void headlessLeftoversAreTakenOver_data();
    void headlessLeftoversAreTakenOver();
    void missingDirectory();
    void secondProgramIsTold();
};

namespace {

// Runs `work` in a child process; the child signals through `ready` once it
// holds what it takes, then sleeps `hold`.
pid_t inChild(const std::function<void()>& work, int ready[2], std::chrono::milliseconds hold) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
        QThread::msleep(static_cast<unsigned long>(hold.count()));
        ::_exit(0);
    }
    char c = 0;
    [[maybe_unused]] const ssize_t n = ::read(ready[0], &c, 1);
    return pid;
}

// A child takes the lock and ends without giving it back, as a killed
// writer would: the lock file stays behind, naming a dead process.
void leaveLockOfDeadProcess(const QString& lockPath) {
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile file(lockPath);
        file.lock();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

void TestDataDirectoryLock::reentrantInOneThreadExclusiveAgainstOthers() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    bool otherGotIt = true;
    QString otherMessage;
    const auto tryFromOtherThread = [&] {
        std::unique_ptr<QThread> thread(QThread::create([&] {
            const DataDirectoryLock lock(dir.path(), 100ms);
            otherGotIt = lock.isLocked();
            otherMessage = lock.message();
        }));
        thread->start();
        thread->wait();
    };
    {
        const DataDirectoryLock outer(dir.path());
        QVERIFY(outer.isLocked());
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(DataDirectoryLock::kFileName.toString())));
        {
            // An import writes result files while it holds the lock.
            const DataDirectoryLock inner(dir.path(), 0ms);
            QVERIFY(inner.isLocked());
        }
        // The inner guard's end does not free the directory.
        tryFromOtherThread();
        QVERIFY(!otherGotIt);
        QCOMPARE(otherMessage, DataDirectoryLock::busyMessage());
        QVERIFY(otherMessage.startsWith(u"Das Logbuch wird gerade von einem anderen Programm geändert"_qs));
    }
    tryFromOtherThread();
    QVERIFY(otherGotIt);
    QVERIFY(otherMessage.isEmpty());
}

void TestDataDirectoryLock::otherProcessHoldsLock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = inChild([&] { new DataDirectoryLock(dir.path()); }, ready, 1500ms);
    {
        const DataDirectoryLock lock(dir.path(), 200ms);
        QVERIFY(!lock.isLocked());
        QVERIFY(lock.isBusy());
        QCOMPARE(lock.message(), DataDirectoryLock::busyMessage());
    }
    {
        // The second writer waits its time and gets the lock once the first is done.
        const DataDirectoryLock lock(dir.path(), 10s);
        QVERIFY(lock.isLocked());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

void TestDataDirectoryLock::lockOfDeadProcessIsTakenOver() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lockPath = QDir(dir.path()).filePath(DataDirectoryLock::kFileName.toString());
    leaveLockOfDeadProcess(lockPath);
    QVERIFY(QFile::exists(lockPath));
    const DataDirectoryLock lock(dir.path(), 1s);
    QVERIFY2(lock.isLocked(), qPrintable(lock.message()));
}

void TestDataDirectoryLock::headlessLeftoversAreTakenOver_data() {
    // A kill between creating a lock file and writing the holder into it
    // leaves an empty file: the lock itself, or the guard Qt sets beside a
    // dead holder's lock while it removes it.
    QTest::addColumn<QStringList>("emptyFiles");
    QTest::addColumn<bool>("deadHolder");
    QTest::newRow("empty lock") << QStringList{u""_qs} << false;
    QTest::newRow("empty guard beside a dead holder's lock") << QStringList{u".rmlock"_qs} << true;
}

void TestDataDirectoryLock::headlessLeftoversAreTakenOver() {
    QFETCH(QStringList, emptyFiles);
    QFETCH(bool, deadHolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lockPath = QDir(dir.path()).filePath(DataDirectoryLock::kFileName.toString());
    if (deadHolder) {
        leaveLockOfDeadProcess(lockPath);
    }
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-10);
    for (const QString& suffix : emptyFiles) {
        QFile file(lockPath + suffix);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const DataDirectoryLock lock(dir.path(), 2s);
    QVERIFY2(lock.isLocked(), qPrintable(lock.message()));
}

void TestDataDirectoryLock::missingDirectory() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DataDirectoryLock lock(QDir(dir.path()).filePath(u"fehlt"_qs), 0ms);
    QVERIFY(!lock.isLocked());
    QVERIFY(!lock.isBusy());
    QVERIFY2(lock.message().contains(u"existiert nicht"_qs), qPrintable(lock.message()));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(u"fehlt"_qs)));
}

void TestDataDirectoryLock::secondProgramIsTold() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = inChild([&] { new DataDirectoryInUse(dir.path()); }, ready, 1000ms);
    {
        const DataDirectoryInUse second(dir.path());
        QVERIFY(!second.isOnlyProgram());
        // The mark is no write lock: the second program may still save.
        const DataDirectoryLock lock(dir.path(), 0ms);
        QVERIFY(lock.isLocked());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const DataDirectoryInUse afterwards(dir.path());
    QVERIFY(afterwards.isOnlyProgram());
    ::close(ready[0]);
    ::close(ready[1]);
}

QTEST_GUILESS_MAIN(TestDataDirectoryLock)
#include "test_datadirectorylock.moc"
