// SPDX-License-Identifier: GPL-3.0-or-later
#include "datadirectorylock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRecursiveMutex>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace corvina {
namespace {

// The reason, to follow "… konnte nicht geschrieben werden: ".
QString cannotLockReason(QLockFile::LockError error) {
    if (error == QLockFile::PermissionError) {
        return QStringLiteral("keine Berechtigung, im Datenverzeichnis zu schreiben");
    }
    return QStringLiteral("das Datenverzeichnis konnte nicht für das Ändern gesperrt werden");
}

// A process killed between creating the lock file and writing its process
// id into it leaves a file that names no holder, so it never looks stale.
// A live holder writes its id at once; an empty file that has stood for a
// while is such a leftover and is removed.
void removeHeadlessLock(QLockFile& file, const QString& path) {
    // Qt guards the removal of a stale lock with a second lock file beside
    // it; a kill in that moment leaves it headless too, and while it stands
    // no stale lock is ever removed.
    const QFileInfo guard(path + QStringLiteral(".rmlock"));
    if (guard.exists() && guard.size() == 0 &&
        guard.lastModified().msecsTo(QDateTime::currentDateTimeUtc()) > 2000) {
        QFile::remove(guard.filePath());
    }
    qint64 pid = 0;
    QString host;
    QString app;
    if (file.getLockInfo(&pid, &host, &app)) {
        return;
    }
    const QFileInfo info(path);
    if (info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTimeUtc()) > 2000) {
        file.removeStaleLockFile();
    }
}

// Waits up to `wait` for the lock, looking for a headless leftover now and then.
bool takeLock(QLockFile& file, std::chrono::milliseconds wait) {
    using std::chrono::milliseconds;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        // tryLock waits for ever on a negative time: never give it one.
        if (file.tryLock(std::clamp(left, milliseconds::zero(), milliseconds(250)))) {
            return true;
        }
        if (file.error() != QLockFile::LockFailedError || left <= milliseconds::zero()) {
            return false;
        }
        removeHeadlessLock(file, file.fileName());
    }
}

} // namespace

// The lock of one directory inside this process. The lock file is taken by
// the first guard and given back by the last; the mutex keeps the other
// threads of the process waiting meanwhile (the import runs in a thread of
// its own while the user may save a QSO).
struct DataDirectoryLock::Entry {
    QRecursiveMutex threads;
    int depth = 0;
    std::optional<QLockFile> file;
};

DataDirectoryLock::DataDirectoryLock(const QString& directory, std::chrono::milliseconds wait) {
    const QString key = QFileInfo(directory).canonicalFilePath();
    if (key.isEmpty() || !QFileInfo(key).isDir()) {
        message_ = QStringLiteral("das Datenverzeichnis ") + QDir::toNativeSeparators(directory) +
                   QStringLiteral(" existiert nicht");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    entry_ = entryFor(key);
    if (!entry_->threads.try_lock_for(wait)) {
        busy_ = true;
        message_ = busyMessage();
        entry_.reset();
        return;
    }
    if (entry_->depth == 0) {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        QLockFile& file = entry_->file.emplace(key + u'/' + kFileName);
        // Only a dead holder makes a lock stale: an import of a large file
        // may rightly hold it for minutes.
        file.setStaleLockTime(std::chrono::milliseconds::zero());
        if (!takeLock(file, wait - spent)) {
            busy_ = file.error() == QLockFile::LockFailedError;
            message_ = busy_ ? busyMessage() : cannotLockReason(file.error());
            entry_->file.reset();
            entry_->threads.unlock();
            entry_.reset();
            return;
        }
    }
    ++entry_->depth;
    locked_ = true;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (!locked_) {
        return;
    }
    if (--entry_->depth == 0) {
        entry_->file.reset(); // unlocks
    }
    entry_->threads.unlock();
}

QString DataDirectoryLock::busyMessage() {
    return QStringLiteral("Das Logbuch wird gerade von einem anderen Programm geändert (einem zweiten "
                          "Corvina-Fenster, corvina-cli oder einem Import).\r\nEs wurde nichts geändert. "
                          "Bitte versuchen Sie es gleich noch einmal.");
}

// The entries of the directories locked now, by canonical path. A process
// holds one lock file per directory whoever in it asks, so this table is the
// process's by nature; entries go when their last guard goes.
std::shared_ptr<DataDirectoryLock::Entry> DataDirectoryLock::entryFor(const QString& key) {
    static std::mutex tableLock;
    static std::map<QString, std::weak_ptr<DataDirectoryLock::Entry>> table;
    const std::lock_guard guard(tableLock);
    for (auto it = table.begin(); it != table.end();) {
        it = it->second.expired() ? table.erase(it) : std::next(it);
    }
    std::weak_ptr<DataDirectoryLock::Entry>& slot = table[key];
    std::shared_ptr<DataDirectoryLock::Entry> entry = slot.lock();
    if (!entry) {
        entry = std::make_shared<DataDirectoryLock::Entry>();
        slot = entry;
    }
    return entry;
}

struct DataDirectoryInUse::Data {
    explicit Data(const QString& path) : file(path) {}
    QLockFile file;
};

DataDirectoryInUse::DataDirectoryInUse(const QString& directory) {
    const QString key = QFileInfo(directory).canonicalFilePath();
    if (key.isEmpty()) {
        return; // no directory: the screens say so when it is used
    }
    d_ = std::make_unique<Data>(key + u'/' + kFileName);
    d_->file.setStaleLockTime(std::chrono::milliseconds::zero());
    // Only a running holder counts: a directory that cannot take the mark
    // (read-only) is no reason to warn.
    removeHeadlessLock(d_->file, d_->file.fileName());
    only_ = d_->file.tryLock() || d_->file.error() != QLockFile::LockFailedError;
}

DataDirectoryInUse::~DataDirectoryInUse() = default;

QString DataDirectoryInUse::otherProgramMessage() {
    return QStringLiteral("Corvina läuft schon mit diesem Datenverzeichnis.\r\nWenn beide Fenster QSOs "
                          "speichern, muss eines warten, bis das andere fertig ist; was ein Fenster zeigt, "
                          "kann schon geändert sein.");
}

} // namespace corvina
